// The natives in the order start-up registers them. ORDER MATTERS: scripts see natives
// before their own functions of the same name, in this order.
#include "bindings/natives.h"

// Pairs each name a script can call with the function that answers it. The engine calls through a
// NativeFn with an untyped context, so each row wraps its typed native in bindingsNative, which
// casts that context back to BindingsContext first. The numbers at the right count from 1 and the
// array from 0, so "GetSymbol" is kNativeTable[0] and "SaveGraph" kNativeTable[42]. A row put in
// the middle shifts the rank of those below it, and the numbers must then be rewritten by hand.
const NativeEntry kNativeTable[] = {
    {"GetSymbol", bindingsNative<nativeGetSymbol>},                //  1
    {"ResizeTable", bindingsNative<nativeResizeTable>},            //  2
    {"PopulateTables", bindingsNative<nativePopulateTables>},      //  3
    {"ImportTable", bindingsNative<nativeImportTable>},            //  4
    {"OpenFile", bindingsNative<nativeOpenFile>},                  //  5
    {"SaveFile", bindingsNative<nativeSaveFile>},                  //  6
    {"round", bindingsNative<nativeRound>},                        //  7
    {"DumpTableBuffers", bindingsNative<nativeDumpTableBuffers>},  //  8
    {"refresh", bindingsNative<nativeRefresh>},                    //  9
    {"gettablevalue", bindingsNative<nativeGetTableValue>},        // 10
    {"settablevalue", bindingsNative<nativeSetTableValue>},        // 11
    {"writebyte", bindingsNative<nativeWriteByte>},                // 12
    {"readbyte", bindingsNative<nativeReadByte>},                  // 13
    {"writeword", bindingsNative<nativeWriteWord>},                // 14
    {"readword", bindingsNative<nativeReadWord>},                  // 15
    {"readfloat", bindingsNative<nativeReadFloat>},                // 16
    {"writefloat", bindingsNative<nativeWriteFloat>},              // 17
    {"MsgBox", bindingsNative<nativeMsgBox>},                      // 18
    {"assemble", bindingsNative<nativeAssemble>},                  // 19
    {"CreateCombo", bindingsNative<nativeCreateCombo>},            // 20
    {"CreateEdit", bindingsNative<nativeCreateEdit>},              // 21
    {"CreateBtn", bindingsNative<nativeCreateBtn>},                // 22
    {"CreateRadio", bindingsNative<nativeCreateRadio>},            // 23
    {"CreateCheck", bindingsNative<nativeCreateCheck>},            // 24
    {"CreateBorder", bindingsNative<nativeCreateBorder>},          // 25
    {"CreateStatic", bindingsNative<nativeCreateStatic>},          // 26
    {"CreateHScroll", bindingsNative<nativeCreateHScroll>},        // 27
    {"SetItem", bindingsNative<nativeSetItem>},                    // 28
    {"SetItemEx", bindingsNative<nativeSetItemEx>},                // 29
    {"GetItem", bindingsNative<nativeGetItem>},                    // 30
    {"SetBoostFuelMaps", bindingsNative<nativeSetBoostFuelMaps>},  // 31
    {"SetIgnitionRetard", bindingsNative<nativeSetIgnitionRetard>},// 32
    {"serialRead", bindingsNative<nativeSerialRead>},              // 33
    {"serialWrite", bindingsNative<nativeSerialWrite>},            // 34
    {"SelectCom", bindingsNative<nativeSelectCom>},                // 35
    {"setGraph", bindingsNative<nativeSetGraph>},                  // 36
    {"makeword", bindingsNative<nativeMakeWord>},                  // 37
    {"pow", bindingsNative<nativePow>},                            // 38
    {"calctemp", bindingsNative<nativeCalcTemp>},                  // 39
    {"abs", bindingsNative<nativeAbs>},                            // 40
    {"SetGraphPos", bindingsNative<nativeSetGraphPos>},            // 41
    {"OpenGraph", bindingsNative<nativeOpenGraph>},                // 42
    {"SaveGraph", bindingsNative<nativeSaveGraph>},                // 43
};

// The size of the whole array over the size of one row gives 43 here, and a new row raises it by
// itself. It has to be worked out beside the table, because natives.h declares the array without a
// length and sizeof needs one. The extern declaration in that header also matters: a const at
// namespace scope would otherwise be private to this source file and the count could not be linked
// from elsewhere.
const int kNativeCount = sizeof kNativeTable / sizeof kNativeTable[0];
