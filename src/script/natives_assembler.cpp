// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

double nativeGetSymbol(App&, const NativeArgs&) { return 0; }
double nativeAssemble(App&, const NativeArgs&) { return 0; }
