// Arbitrary bytes as the whole script text, run twice: with every evaluation compiled at its
// first run and with none compiled. Both runs must leave the same trace ("script.log", every
// symbol, the hook values, the bytes written); any difference stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "platform/memory/memory_main_window.h"
#include "platform/ui.h"
#include "script/interpreter.h"
#include "shell/app.h"
#include "scratch_directory.h"

namespace {

// Every script call in both runs is held to this many steps, so a script that loops forever still
// ends and leaves a trace to compare.
constexpr std::int64_t kFuzzStepBudget = 5000;  // each input runs twice

// The natives whose effects stay inside the process: both runs start from the same state.
const NativeEntry kFuzzedNatives[] = {
    {"round", bindingsNative<nativeRound>},         {"writebyte", bindingsNative<nativeWriteByte>},
    {"readbyte", bindingsNative<nativeReadByte>},   {"writeword", bindingsNative<nativeWriteWord>},
    {"readword", bindingsNative<nativeReadWord>},   {"readfloat", bindingsNative<nativeReadFloat>},
    {"writefloat", bindingsNative<nativeWriteFloat>}, {"MsgBox", bindingsNative<nativeMsgBox>},
    {"makeword", bindingsNative<nativeMakeWord>},   {"pow", bindingsNative<nativePow>},
    {"calctemp", bindingsNative<nativeCalcTemp>},   {"abs", bindingsNative<nativeAbs>},
};

// Answers every box, noting what it showed.
class NotingUi final : public platform::Ui {
 public:
  platform::Answer messageBox(std::string_view text, std::string_view caption,
                              platform::Buttons buttons, platform::Icon) override {
    // The size is checked before the append, so a script that loops on MsgBox stops growing the
    // log soon after 65536 characters, with only the last entry passing that mark.
    if (shown.size() < 65536) shown.append(caption).append(": ").append(text).append("\n");
    // The answer depends on nothing but the button set, so a script that branches on it takes the
    // same way in both runs.
    return buttons == platform::Buttons::Ok ? platform::Answer::Ok : platform::Answer::No;
  }
  bool chooseFile(const platform::FileDialogRequest&, char*, std::size_t) override { return false; }
  void setClipboardText(std::string_view) override {}
  std::size_t clipboardText(char* out, std::size_t capacity) override {
    if (capacity) out[0] = '\0';
    return 0;
  }
  void openWithDefaultViewer(std::string_view) override {}
  std::string shown;
};

// App keeps raw pointers to the Ui and the window, so both are declared before it and would be
// destroyed after it.
struct World {
  NotingUi ui;
  platform::MemoryMainWindow window;
  std::unique_ptr<App> app = std::make_unique<App>();
  World() {
    app->ui = &ui;
    app->window = &window;
  }
};

// A file that cannot be opened reads as empty text. Chunks are appended by their length, so zero
// bytes in the file survive.
std::string fileText(const char* name) {
  std::string text;
  if (std::FILE* file = std::fopen(name, "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

// One complete run from a reset state, returning all it left behind as one string. Callers vary
// only `compileAfter`, so any difference between two results comes from compiling.
std::string run(World& world, const std::uint8_t* data, std::size_t size, std::int32_t compileAfter) {
  App& app = *world.app;
  ScriptEngine& engine = app.engine;
  world.ui.shown.clear();
  // The pool goes into the trace in full, so bytes left by the previous run would show up as a
  // false difference.
  std::memset(app.document.pool.bytes, 0, 65536);
  startScriptEngine(engine, bindingsScriptHost(app.bindings));
  engine.chains.compileAfter = compileAfter;
  engine.stepBudget = kFuzzStepBudget;
  for (const NativeEntry& native : kFuzzedNatives) registerNative(engine, native.name, native.fn);
  registerNative(engine, "loadscript", nativeLoadScript, &engine);
  // The size is capped while still a size_t, so the narrowing cast sees no more than
  // kSourceCapacity; the rest of a longer input is dropped.
  appendScriptText(engine, reinterpret_cast<const char*>(data),
                   static_cast<std::int32_t>(size > kSourceCapacity ? kSourceCapacity : size));
  runScripts(engine);
  std::string trace;
  char line[128];
  // Every script function once as a hook (compiled at once, what runs runs from its chain).
  for (std::int32_t i = 0, n = engine.symbols.count; i < n && i < 64; ++i)
    if (engine.symbols.entries[i].kind == SymbolKind::ScriptFunction) {
      // Seventeen significant digits tell any two different finite doubles apart, so even a
      // last-bit deviation in a hook's value changes the trace.
      std::snprintf(line, sizeof line, "%.17g\n", callByName(engine, engine.symbols.entries[i].name));
      trace += line;
    }
  for (std::int32_t i = 0; i < engine.symbols.count; ++i) {
    const ScriptSymbol& s = engine.symbols.entries[i];
    // An entry longer than 127 characters is cut by snprintf, in the same way for both runs.
    std::snprintf(line, sizeof line, "%s %d %.17g %s\n", s.name, static_cast<int>(s.kind), s.value,
                  s.text);
    trace += line;
  }
  for (const BlockFrame& frame : engine.frames) {
    std::snprintf(line, sizeof line, "%.17g\n", frame.result);
    trace += line;
  }
  // Checked apart from the trace, because a nesting counter left above zero by both runs alike
  // would compare as equal.
  if (engine.depth != 0 || engine.argumentDepth != 0 || engine.evaluationNesting != 0)
    __builtin_trap();
  // Comes before script.log is read, so the trace holds the file as the finished engine leaves it.
  finishScriptEngine(engine);
  trace.append(reinterpret_cast<const char*>(app.document.pool.bytes), 65536);
  return trace + world.ui.shown + fileText("script.log");
}

}  // namespace

// Has to happen before the first input, since script.log is opened by its bare name in the current
// directory.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  enterScratchDirectory(argc, argv, "script-chains-fuzz", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once and kept for all inputs; run() does the resetting between them.
  static World* world = new World;
  const std::string interpreted = run(*world, data, size, kNeverCompile);
  const std::string compiled = run(*world, data, size, 0);
  if (compiled != interpreted) {
    std::fprintf(stderr, "the compiled run differs from the interpreted one\n");
    __builtin_trap();
  }
  return 0;
}
