// Placeholder natives: answer 0 until their subsystem lands.
#include "script/natives.h"

// No table state stands behind these: the arguments go unread, so a value set is not kept and a
// get gives 0 whatever it asks for.
double nativeResizeTable(App&, const NativeArgs&) { return 0; }
double nativePopulateTables(App&, const NativeArgs&) { return 0; }
double nativeDumpTableBuffers(App&, const NativeArgs&) { return 0; }
double nativeGetTableValue(App&, const NativeArgs&) { return 0; }
double nativeSetTableValue(App&, const NativeArgs&) { return 0; }
double nativeSetBoostFuelMaps(App&, const NativeArgs&) { return 0; }
double nativeSetIgnitionRetard(App&, const NativeArgs&) { return 0; }
