// Start-up and teardown of the process-wide objects, in their one order.
#include "shell/app.h"

#include <cstdlib>

#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "script/script_engine.h"

void* App::operator new(std::size_t size) noexcept { return std::calloc(1, size); }
void App::operator delete(void* storage) noexcept { std::free(storage); }

// Default-initialised on zero storage: the value-initialised App without its memset.
std::unique_ptr<App> newApp() { return std::unique_ptr<App>(new App); }

void startApp(App& app) {
  // Script engine: empty, "script.log" truncated before anything can write to it.
  startScriptEngine(app.engine, bindingsScriptHost(app.bindings));
  // Every box from here on passes the engine's repeat filter; a second start keeps one filter.
  if (app.ui != &app.scriptBoxes) {
    app.scriptBoxes.attach(app.engine, app.ui);
    app.ui = &app.scriptBoxes;
  }

  // Live data: the port starts closed with polling off; the overlay reads "settings.ini" and
  // creates "datalog.csv".
  app.live = LiveState{};
  loadOverlaySettings(app.overlay);

  // Entry point: the natives in their fixed order, then the scripts loaded and run once,
  // before any window exists.
  for (int i = 0; i < kNativeCount; ++i)
    registerNative(app.engine, kNativeTable[i].name, kNativeTable[i].fn);
  loadStartupScripts(app.engine, "autoexec.txt");
  runScripts(app.engine);
}

bool lastClose(App& app) {
  if (app.lastCloseDone) return true;
  app.lastCloseDone = closeDocument(app);
  return app.lastCloseDone;
}

void finishApp(App& app) {
  // ROM document: its last Close, which asks to save only while unsaved work is open. A Cancel
  // leaves it as it is: the program ends anyway, with nothing left to do.
  lastClose(app);

  // Live data: a recording keeps its last exchange, the overlay closes "datalog.csv", then the
  // serial port closes.
  stopSessionWriter(app.live.line.writer);
  closeOverlay(app.overlay);
  app.serial.Close();

  // Script engine: "script.log" closed last, after every teardown that may still log.
  finishScriptEngine(app.engine);
  if (app.ui == &app.scriptBoxes) app.ui = app.scriptBoxes.inner();
}
