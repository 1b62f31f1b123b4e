// The fake host of the engine's tests.
#include "fake_host.h"

#include "script/argument_readings.h"

namespace {

// Records what scripts do to a fake host, so that tests can read it afterwards. The engine hands
// back the untyped context that run() stored in the host, and harness() turns it into the object
// holding the boxes and the engine. Captured calls go to one list shared by the whole process,
// which run() empties first. run() registers the natives before the startup script runs, because
// its top level may already call them.
FakeHostHarness& harness(void* context) { return *static_cast<FakeHostHarness*>(context); }

void errorBox(void* context, const char* text) {
  harness(context).ui.boxes.push_back({text, "Error"});
}

double nativeCapture(void*, const NativeArgs& args) {
  CapturedCall call;
  // The readings first: they must not depend on the text having been asked for.
  for (int k = 0; k < kNativeArguments; ++k) {
    call.decimals.push_back(decimalArgument(args, k));
    call.integers.push_back(integerArgument(args, k));
    call.truncated.push_back(truncatedArgument(args, k));
  }
  for (int k = 0; k < kNativeArguments; ++k) call.texts.emplace_back(argumentText(args, k));
  capturedCalls().push_back(std::move(call));
  return 1;
}

double nativeReenter(void* context, const NativeArgs&) { return harness(context).call("inner"); }

double nativeAbs(void*, const NativeArgs& args) {
  // Held in 64 bits so that negating the lowest 32-bit integer, -2147483648, gives 2147483648
  // instead of overflowing.
  const std::int64_t value = truncatedArgument(args, 0);
  return static_cast<double>(value < 0 ? -value : value);
}

}  // namespace

std::vector<CapturedCall>& capturedCalls() {
  static std::vector<CapturedCall> calls;
  return calls;
}

FakeHostHarness::FakeHostHarness() : engine_(std::make_unique<ScriptEngine>()) {}

FakeHostHarness::~FakeHostHarness() {
  // A harness that was never run has no started engine to finish. The members, the directory among
  // them, still exist while this body runs.
  if (running_) finishScriptEngine(*engine_);
}

void FakeHostHarness::run(const std::string& autoexec) {
  capturedCalls().clear();
  dir.write("autoexec.txt", autoexec);
  ScriptHost host;
  host.context = this;
  host.errorBox = errorBox;
  startScriptEngine(*engine_, host);
  running_ = true;
  registerNative(*engine_, "capture", nativeCapture);
  registerNative(*engine_, "reenter", nativeReenter);
  registerNative(*engine_, "abs", nativeAbs);
  loadStartupScripts(*engine_, "autoexec.txt");
  runScripts(*engine_);
}
