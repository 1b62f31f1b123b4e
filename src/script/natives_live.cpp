// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

// A call to any of these reads neither the App nor its arguments, changes nothing and logs
// nothing; its 0 tells the caller nothing about success or failure.
double nativeRefresh(App&, const NativeArgs&) { return 0; }
double nativeSerialRead(App&, const NativeArgs&) { return 0; }
double nativeSerialWrite(App&, const NativeArgs&) { return 0; }
double nativeSelectCom(App&, const NativeArgs&) { return 0; }
double nativeSetGraph(App&, const NativeArgs&) { return 0; }
double nativeSetGraphPos(App&, const NativeArgs&) { return 0; }
double nativeOpenGraph(App&, const NativeArgs&) { return 0; }
double nativeSaveGraph(App&, const NativeArgs&) { return 0; }
