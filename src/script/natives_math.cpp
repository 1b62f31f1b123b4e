// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

double nativeRound(App&, const NativeArgs&) { return 0; }
double nativeMakeWord(App&, const NativeArgs&) { return 0; }
double nativePow(App&, const NativeArgs&) { return 0; }
double nativeCalcTemp(App&, const NativeArgs&) { return 0; }
double nativeAbs(App&, const NativeArgs&) { return 0; }
