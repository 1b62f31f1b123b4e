// Start-up and teardown of the process-wide objects, in their one order.
#include "shell/app.h"

#include "script/script_engine.h"

void startApp(App& app) {
  // Script engine: empty, "script.log" truncated before anything can write to it.
  startScriptEngine(app.engine, app);

  // Entry point: the natives in their fixed order, then the scripts loaded and run once,
  // before any window exists.
  for (int i = 0; i < kNativeCount; ++i)
    registerNative(app.engine, kNativeTable[i].name, kNativeTable[i].fn);
  loadStartupScripts(app.engine, "autoexec.txt");
  runScripts(app.engine);
}

void finishApp(App& app) {
  // ROM document: its last Close, which asks to save only while unsaved work is open.
  closeDocument(app);

  // Script engine: "script.log" closed last, after every teardown that may still log.
  finishScriptEngine(app.engine);
}
