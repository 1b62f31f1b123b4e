// The natives of the table, grouped by the file that implements them.
#pragma once

#include "script/native.h"

struct App;

// The natives take the App the engine's host context is.
using AppNativeFn = double (*)(App& app, const NativeArgs& args);
template <AppNativeFn F>
double appNative(void* context, const NativeArgs& args) {
  return F(*static_cast<App*>(context), args);
}

struct NativeEntry {
  const char* name;
  NativeFn fn;
};

// The natives in registration order; "loadscript" is registered after them by the host.
extern const NativeEntry kNativeTable[];
extern const int kNativeCount;

// natives_assembler.cpp
double nativeGetSymbol(App&, const NativeArgs&);
double nativeAssemble(App&, const NativeArgs&);

// natives_tables.cpp
double nativeResizeTable(App&, const NativeArgs&);
double nativePopulateTables(App&, const NativeArgs&);
double nativeDumpTableBuffers(App&, const NativeArgs&);
double nativeGetTableValue(App&, const NativeArgs&);
double nativeSetTableValue(App&, const NativeArgs&);
double nativeSetBoostFuelMaps(App&, const NativeArgs&);
double nativeSetIgnitionRetard(App&, const NativeArgs&);

// natives_pool.cpp
double nativeImportTable(App&, const NativeArgs&);
double nativeWriteByte(App&, const NativeArgs&);
double nativeReadByte(App&, const NativeArgs&);
double nativeWriteWord(App&, const NativeArgs&);
double nativeReadWord(App&, const NativeArgs&);
double nativeReadFloat(App&, const NativeArgs&);
double nativeWriteFloat(App&, const NativeArgs&);

// natives_dialogs.cpp
double nativeOpenFile(App&, const NativeArgs&);
double nativeSaveFile(App&, const NativeArgs&);
double nativeMsgBox(App&, const NativeArgs&);

// natives_math.cpp
double nativeRound(App&, const NativeArgs&);
double nativeMakeWord(App&, const NativeArgs&);
double nativePow(App&, const NativeArgs&);
double nativeCalcTemp(App&, const NativeArgs&);
double nativeAbs(App&, const NativeArgs&);

// natives_controls.cpp
double nativeCreateCombo(App&, const NativeArgs&);
double nativeCreateEdit(App&, const NativeArgs&);
double nativeCreateBtn(App&, const NativeArgs&);
double nativeCreateRadio(App&, const NativeArgs&);
double nativeCreateCheck(App&, const NativeArgs&);
double nativeCreateBorder(App&, const NativeArgs&);
double nativeCreateStatic(App&, const NativeArgs&);
double nativeCreateHScroll(App&, const NativeArgs&);
double nativeSetItem(App&, const NativeArgs&);
double nativeSetItemEx(App&, const NativeArgs&);
double nativeGetItem(App&, const NativeArgs&);

// natives_live.cpp
double nativeRefresh(App&, const NativeArgs&);
double nativeSerialRead(App&, const NativeArgs&);
double nativeSerialWrite(App&, const NativeArgs&);
double nativeSelectCom(App&, const NativeArgs&);
double nativeSetGraph(App&, const NativeArgs&);
double nativeSetGraphPos(App&, const NativeArgs&);
double nativeOpenGraph(App&, const NativeArgs&);
double nativeSaveGraph(App&, const NativeArgs&);
