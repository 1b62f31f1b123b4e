// A whole App in a fresh current directory.
#include "support/app_fixture.h"

#include "script/script_engine.h"

// Wires an App to in-memory desktop services and guards its start and finish. The services are
// declared before the App, so they outlive it.
AppHarness::AppHarness() : app(std::make_unique<App>()) {
  app->ui = &ui;
  app->window = &window;
  app->controls = &controls;
}

AppHarness::~AppHarness() {
  if (started_ && !finished_) finish();
}

void AppHarness::start() {
  ASSERT_FALSE(started_) << "start() runs once";
  started_ = true;
  startApp(*app);
}

void AppHarness::finish() {
  if (!started_ || finished_) return;
  // Set before finishApp, so a later call, or the destructor, does not finish twice.
  finished_ = true;
  finishApp(*app);
}

double AppHarness::call(const char* name) { return callByName(app->engine, name); }

double AppHarness::variable(const char* name) const {
  const ScriptSymbol* symbol = findSymbol(app->engine, name);
  return symbol ? symbol->value : 0;
}
