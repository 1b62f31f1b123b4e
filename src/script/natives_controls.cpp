// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

// These callbacks share one signature and touch neither the App nor their arguments: a call
// creates nothing and stores nothing, and the 0 it returns is the same whatever was set or asked
// before it.
double nativeCreateCombo(App&, const NativeArgs&) { return 0; }
double nativeCreateEdit(App&, const NativeArgs&) { return 0; }
double nativeCreateBtn(App&, const NativeArgs&) { return 0; }
double nativeCreateRadio(App&, const NativeArgs&) { return 0; }
double nativeCreateCheck(App&, const NativeArgs&) { return 0; }
double nativeCreateBorder(App&, const NativeArgs&) { return 0; }
double nativeCreateStatic(App&, const NativeArgs&) { return 0; }
double nativeCreateHScroll(App&, const NativeArgs&) { return 0; }
double nativeSetItem(App&, const NativeArgs&) { return 0; }
double nativeSetItemEx(App&, const NativeArgs&) { return 0; }
double nativeGetItem(App&, const NativeArgs&) { return 0; }
