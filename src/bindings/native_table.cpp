// The natives in the order start-up registers them. ORDER MATTERS: scripts see natives
// before their own functions of the same name, in this order.
#include "bindings/natives.h"

const NativeEntry kNativeTable[] = {
    {"GetSymbol", nativeGetSymbol},                //  1
    {"ResizeTable", nativeResizeTable},            //  2
    {"PopulateTables", nativePopulateTables},      //  3
    {"ImportTable", nativeImportTable},            //  4
    {"OpenFile", nativeOpenFile},                  //  5
    {"SaveFile", nativeSaveFile},                  //  6
    {"round", nativeRound},                        //  7
    {"DumpTableBuffers", nativeDumpTableBuffers},  //  8
    {"refresh", nativeRefresh},                    //  9
    {"gettablevalue", nativeGetTableValue},        // 10
    {"settablevalue", nativeSetTableValue},        // 11
    {"writebyte", nativeWriteByte},                // 12
    {"readbyte", nativeReadByte},                  // 13
    {"writeword", nativeWriteWord},                // 14
    {"readword", nativeReadWord},                  // 15
    {"readfloat", nativeReadFloat},                // 16
    {"writefloat", nativeWriteFloat},              // 17
    {"MsgBox", nativeMsgBox},                      // 18
    {"assemble", nativeAssemble},                  // 19
    {"CreateCombo", nativeCreateCombo},            // 20
    {"CreateEdit", nativeCreateEdit},              // 21
    {"CreateBtn", nativeCreateBtn},                // 22
    {"CreateRadio", nativeCreateRadio},            // 23
    {"CreateCheck", nativeCreateCheck},            // 24
    {"CreateBorder", nativeCreateBorder},          // 25
    {"CreateStatic", nativeCreateStatic},          // 26
    {"CreateHScroll", nativeCreateHScroll},        // 27
    {"SetItem", nativeSetItem},                    // 28
    {"SetItemEx", nativeSetItemEx},                // 29
    {"GetItem", nativeGetItem},                    // 30
    {"SetBoostFuelMaps", nativeSetBoostFuelMaps},  // 31
    {"SetIgnitionRetard", nativeSetIgnitionRetard},// 32
    {"serialRead", nativeSerialRead},              // 33
    {"serialWrite", nativeSerialWrite},            // 34
    {"SelectCom", nativeSelectCom},                // 35
    {"setGraph", nativeSetGraph},                  // 36
    {"makeword", nativeMakeWord},                  // 37
    {"pow", nativePow},                            // 38
    {"calctemp", nativeCalcTemp},                  // 39
    {"abs", nativeAbs},                            // 40
    {"SetGraphPos", nativeSetGraphPos},            // 41
    {"OpenGraph", nativeOpenGraph},                // 42
    {"SaveGraph", nativeSaveGraph},                // 43
};

const int kNativeCount = sizeof kNativeTable / sizeof kNativeTable[0];
