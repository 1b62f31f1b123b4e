// Shared helpers of the engine tests.
#include "script_test_support.h"

#include "bindings/bindings_context.h"
#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "editor/editor_context.h"
#include "shell/app.h"

// One list for the whole process, made on first use; run empties it so that a test does not see
// the calls of an earlier one.
std::vector<CapturedCall>& capturedCalls() {
  static std::vector<CapturedCall> calls;
  return calls;
}

double nativeCapture(BindingsContext&, const NativeArgs& args) {
  CapturedCall call;
  // Copies the texts into strings of its own, so they outlive the call.
  for (int k = 0; k < kNativeArguments; ++k) call.texts.emplace_back(argumentText(args, k));
  capturedCalls().push_back(std::move(call));
  return 1;
}

double nativeReenter(BindingsContext& context, const NativeArgs&) {
  return callByName(context.editor.engine, "inner");
}

EngineHarness::~EngineHarness() {
  // A derived destructor runs before its base's, so app still exists here.
  if (running_) finishScriptEngine(app->engine);
}

void EngineHarness::run(const std::string& autoexec) {
  capturedCalls().clear();
  writeAutoexec(autoexec);
  ScriptEngine& e = app->engine;
  startScriptEngine(e, bindingsScriptHost(app->bindings));
  running_ = true;
  // Natives are registered before the scripts run, because start-up statements may already call
  // them.
  for (int i = 0; i < kNativeCount; ++i) registerNative(e, kNativeTable[i].name, kNativeTable[i].fn);
  registerNative(e, "capture", bindingsNative<nativeCapture>);
  registerNative(e, "reenter", bindingsNative<nativeReenter>);
  loadStartupScripts(e, "autoexec.txt");
  runScripts(e);
}
