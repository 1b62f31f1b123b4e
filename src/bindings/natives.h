// The natives of the table, grouped by the file that implements them.
#pragma once

#include "script/native.h"

// Declares the script natives and the adapter that makes them callable by the engine. A call
// arrives at a bindingsNative instance with an untyped context, which is cast and passed on with
// the arguments to the typed native; its double is the script's result. The table joins these
// instances to their script names. A new native therefore needs a declaration here, a definition,
// and a row in the table.
struct BindingsContext;

// The natives take the BindingsContext the engine's host context is.
using BindingsNativeFn = double (*)(BindingsContext& context, const NativeArgs& args);
// The native is a template argument, so each one gets a plain function of its own that needs no
// stored state and fits a function pointer.
template <BindingsNativeFn F>
double bindingsNative(void* context, const NativeArgs& args) {
  // Holds only when the host context is a BindingsContext, as bindingsScriptHost sets it; with the
  // App that appScriptHost stores, the cast would misread memory.
  return F(*static_cast<BindingsContext*>(context), args);
}

// One row of the table: the script's name for a native and its wrapped function.
struct NativeEntry {
  // Points at a string literal in the table, so nobody frees it.
  const char* name;
  NativeFn fn;
};

// The natives in registration order; "loadscript" is registered after them by the host.
extern const NativeEntry kNativeTable[];
// The loop bound for users of the table, who see an array of unknown length.
extern const int kNativeCount;

// natives_assembler.cpp
double nativeGetSymbol(BindingsContext&, const NativeArgs&);
// Returns 0 whether or not the source assembled; a failure shows in a message box instead.
double nativeAssemble(BindingsContext&, const NativeArgs&);

// natives_tables.cpp
double nativeResizeTable(BindingsContext&, const NativeArgs&);
double nativePopulateTables(BindingsContext&, const NativeArgs&);
double nativeDumpTableBuffers(BindingsContext&, const NativeArgs&);
double nativeGetTableValue(BindingsContext&, const NativeArgs&);
double nativeSetTableValue(BindingsContext&, const NativeArgs&);
double nativeSetBoostFuelMaps(BindingsContext&, const NativeArgs&);
double nativeSetIgnitionRetard(BindingsContext&, const NativeArgs&);

// natives_pool.cpp
double nativeImportTable(BindingsContext&, const NativeArgs&);
double nativeWriteByte(BindingsContext&, const NativeArgs&);
double nativeReadByte(BindingsContext&, const NativeArgs&);
double nativeWriteWord(BindingsContext&, const NativeArgs&);
double nativeReadWord(BindingsContext&, const NativeArgs&);
double nativeReadFloat(BindingsContext&, const NativeArgs&);
// Returns the value given, where the byte and word writes return 0.
double nativeWriteFloat(BindingsContext&, const NativeArgs&);

// natives_dialogs.cpp
double nativeOpenFile(BindingsContext&, const NativeArgs&);
double nativeSaveFile(BindingsContext&, const NativeArgs&);
double nativeMsgBox(BindingsContext&, const NativeArgs&);

// natives_math.cpp
double nativeRound(BindingsContext&, const NativeArgs&);
double nativeMakeWord(BindingsContext&, const NativeArgs&);
double nativePow(BindingsContext&, const NativeArgs&);
double nativeCalcTemp(BindingsContext&, const NativeArgs&);
double nativeAbs(BindingsContext&, const NativeArgs&);

// natives_controls.cpp
double nativeCreateCombo(BindingsContext&, const NativeArgs&);
double nativeCreateEdit(BindingsContext&, const NativeArgs&);
double nativeCreateBtn(BindingsContext&, const NativeArgs&);
double nativeCreateRadio(BindingsContext&, const NativeArgs&);
double nativeCreateCheck(BindingsContext&, const NativeArgs&);
double nativeCreateBorder(BindingsContext&, const NativeArgs&);
double nativeCreateStatic(BindingsContext&, const NativeArgs&);
double nativeCreateHScroll(BindingsContext&, const NativeArgs&);
double nativeSetItem(BindingsContext&, const NativeArgs&);
double nativeSetItemEx(BindingsContext&, const NativeArgs&);
double nativeGetItem(BindingsContext&, const NativeArgs&);

// natives_live.cpp
double nativeRefresh(BindingsContext&, const NativeArgs&);
double nativeSerialRead(BindingsContext&, const NativeArgs&);
double nativeSerialWrite(BindingsContext&, const NativeArgs&);
double nativeSelectCom(BindingsContext&, const NativeArgs&);
double nativeSetGraph(BindingsContext&, const NativeArgs&);
double nativeSetGraphPos(BindingsContext&, const NativeArgs&);
double nativeOpenGraph(BindingsContext&, const NativeArgs&);
double nativeSaveGraph(BindingsContext&, const NativeArgs&);
