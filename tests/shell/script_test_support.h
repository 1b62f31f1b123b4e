// Shared helpers of the engine tests: an engine started the program's way, with a native that
// records the texts it receives.
#pragma once

#include <string>
#include <vector>

#include "script/interpreter.h"
#include "support/app_fixture.h"

// Every call of "capture" appends its 8 texts; it returns 1.
struct CapturedCall {
  std::vector<std::string> texts;
};
std::vector<CapturedCall>& capturedCalls();
double nativeCapture(BindingsContext& context, const NativeArgs& args);
// "reenter" calls the hook "inner" from inside a native, as a modal box lets timer hooks run.
double nativeReenter(BindingsContext& context, const NativeArgs& args);

// The program's start-up with "capture" and "reenter" registered after the native table.
class EngineHarness : public AppHarness {
 public:
  ~EngineHarness() override;
  void run(const std::string& autoexec);
  ScriptEngine& engine() { return app->engine; }
  const ScriptSymbol* symbol(const char* name) const { return findSymbol(app->engine, name); }
  double value(const char* name) const {
    const ScriptSymbol* s = symbol(name);
    return s ? s->value : 0;
  }

 private:
  bool running_ = false;
};

class EngineTest : public ::testing::Test, public EngineHarness {};
