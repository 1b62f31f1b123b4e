// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

// Reads and writes share no storage here: a write keeps nothing of its arguments, and a read gives
// 0 whatever was written before it.
double nativeImportTable(App&, const NativeArgs&) { return 0; }
double nativeWriteByte(App&, const NativeArgs&) { return 0; }
double nativeReadByte(App&, const NativeArgs&) { return 0; }
double nativeWriteWord(App&, const NativeArgs&) { return 0; }
double nativeReadWord(App&, const NativeArgs&) { return 0; }
double nativeReadFloat(App&, const NativeArgs&) { return 0; }
double nativeWriteFloat(App&, const NativeArgs&) { return 0; }
