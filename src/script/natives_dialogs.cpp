// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

double nativeOpenFile(App&, const NativeArgs&) { return 0; }
double nativeSaveFile(App&, const NativeArgs&) { return 0; }
double nativeMsgBox(App&, const NativeArgs&) { return 0; }
