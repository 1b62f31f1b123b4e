// The natives in the order start-up registers them. ORDER MATTERS: scripts see natives
// before their own functions of the same name, in this order.
#include "bindings/natives.h"

const NativeEntry kNativeTable[] = {
    {"GetSymbol", appNative<nativeGetSymbol>},                //  1
    {"ResizeTable", appNative<nativeResizeTable>},            //  2
    {"PopulateTables", appNative<nativePopulateTables>},      //  3
    {"ImportTable", appNative<nativeImportTable>},            //  4
    {"OpenFile", appNative<nativeOpenFile>},                  //  5
    {"SaveFile", appNative<nativeSaveFile>},                  //  6
    {"round", appNative<nativeRound>},                        //  7
    {"DumpTableBuffers", appNative<nativeDumpTableBuffers>},  //  8
    {"refresh", appNative<nativeRefresh>},                    //  9
    {"gettablevalue", appNative<nativeGetTableValue>},        // 10
    {"settablevalue", appNative<nativeSetTableValue>},        // 11
    {"writebyte", appNative<nativeWriteByte>},                // 12
    {"readbyte", appNative<nativeReadByte>},                  // 13
    {"writeword", appNative<nativeWriteWord>},                // 14
    {"readword", appNative<nativeReadWord>},                  // 15
    {"readfloat", appNative<nativeReadFloat>},                // 16
    {"writefloat", appNative<nativeWriteFloat>},              // 17
    {"MsgBox", appNative<nativeMsgBox>},                      // 18
    {"assemble", appNative<nativeAssemble>},                  // 19
    {"CreateCombo", appNative<nativeCreateCombo>},            // 20
    {"CreateEdit", appNative<nativeCreateEdit>},              // 21
    {"CreateBtn", appNative<nativeCreateBtn>},                // 22
    {"CreateRadio", appNative<nativeCreateRadio>},            // 23
    {"CreateCheck", appNative<nativeCreateCheck>},            // 24
    {"CreateBorder", appNative<nativeCreateBorder>},          // 25
    {"CreateStatic", appNative<nativeCreateStatic>},          // 26
    {"CreateHScroll", appNative<nativeCreateHScroll>},        // 27
    {"SetItem", appNative<nativeSetItem>},                    // 28
    {"SetItemEx", appNative<nativeSetItemEx>},                // 29
    {"GetItem", appNative<nativeGetItem>},                    // 30
    {"SetBoostFuelMaps", appNative<nativeSetBoostFuelMaps>},  // 31
    {"SetIgnitionRetard", appNative<nativeSetIgnitionRetard>},// 32
    {"serialRead", appNative<nativeSerialRead>},              // 33
    {"serialWrite", appNative<nativeSerialWrite>},            // 34
    {"SelectCom", appNative<nativeSelectCom>},                // 35
    {"setGraph", appNative<nativeSetGraph>},                  // 36
    {"makeword", appNative<nativeMakeWord>},                  // 37
    {"pow", appNative<nativePow>},                            // 38
    {"calctemp", appNative<nativeCalcTemp>},                  // 39
    {"abs", appNative<nativeAbs>},                            // 40
    {"SetGraphPos", appNative<nativeSetGraphPos>},            // 41
    {"OpenGraph", appNative<nativeOpenGraph>},                // 42
    {"SaveGraph", appNative<nativeSaveGraph>},                // 43
};

const int kNativeCount = sizeof kNativeTable / sizeof kNativeTable[0];
