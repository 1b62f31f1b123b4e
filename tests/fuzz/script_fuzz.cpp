// Arbitrary bytes as the whole script text: the engine must lex, run it and call its hooks
// without ever reading or writing outside its tables, whatever the text says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "platform/memory/memory_main_window.h"
#include "platform/ui.h"
#include "script/interpreter.h"
#include "shell/app.h"
#include "scratch_directory.h"

namespace {

constexpr std::int64_t kFuzzStepBudget = 10000;

// The engine's own natives; the other subsystems' natives have fuzz targets of their own.
const NativeEntry kFuzzedNatives[] = {
    {"ImportTable", bindingsNative<nativeImportTable>}, {"OpenFile", bindingsNative<nativeOpenFile>},
    {"SaveFile", bindingsNative<nativeSaveFile>},       {"round", bindingsNative<nativeRound>},
    {"writebyte", bindingsNative<nativeWriteByte>},     {"readbyte", bindingsNative<nativeReadByte>},
    {"writeword", bindingsNative<nativeWriteWord>},     {"readword", bindingsNative<nativeReadWord>},
    {"readfloat", bindingsNative<nativeReadFloat>},     {"writefloat", bindingsNative<nativeWriteFloat>},
    {"MsgBox", bindingsNative<nativeMsgBox>},           {"makeword", bindingsNative<nativeMakeWord>},
    {"pow", bindingsNative<nativePow>},                 {"calctemp", bindingsNative<nativeCalcTemp>},
    {"abs", bindingsNative<nativeAbs>},
};

// Answers every box and one file dialog, keeping nothing: a script may show millions of boxes
// (every refused block shows one), which a recording Ui would have to store.
class QuietUi final : public platform::Ui {
 public:
  platform::Answer messageBox(std::string_view, std::string_view, platform::Buttons buttons,
                              platform::Icon) override {
    return buttons == platform::Buttons::Ok ? platform::Answer::Ok : platform::Answer::No;
  }
  bool chooseFile(const platform::FileDialogRequest&, char* path, std::size_t capacity) override {
    if (!fileLeft || capacity < 8) return false;
    fileLeft = false;
    std::memcpy(path, "rom.bin", 8);
    return true;
  }
  void setClipboardText(std::string_view) override {}
  std::size_t clipboardText(char* out, std::size_t capacity) override {
    if (capacity) out[0] = '\0';
    return 0;
  }
  void openWithDefaultViewer(std::string_view) override {}
  bool fileLeft = false;
};

struct World {
  QuietUi ui;
  platform::MemoryMainWindow window;
  std::unique_ptr<App> app = std::make_unique<App>();
  World() {
    if (std::FILE* rom = std::fopen("rom.bin", "wb")) {
      for (int i = 0; i < 32768; ++i) std::fputc(i * 13, rom);
      std::fclose(rom);
    }
    // Boxes pass the engine's repeat filter, as in the program.
    app->scriptBoxes.attach(app->engine, &ui);
    app->ui = &app->scriptBoxes;
    app->window = &window;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The logs, the ROM and whatever the scripts save live in the run's own directory.
  enterScratchDirectory(argc, argv, "script-fuzz", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  App& app = *world->app;
  ScriptEngine& engine = app.engine;
  world->ui.fileLeft = true;  // one dialog gets a file that exists

  startScriptEngine(engine, bindingsScriptHost(app.bindings));
  // Runaway inputs are common: a small budget lets each of up to 65 calls stop quickly.
  engine.stepBudget = kFuzzStepBudget;
  for (const NativeEntry& native : kFuzzedNatives) registerNative(engine, native.name, native.fn);
  // The engine's own, with the engine as its context, as loadStartupScripts registers it.
  registerNative(engine, "loadscript", nativeLoadScript, &engine);
  appendScriptText(engine, reinterpret_cast<const char*>(data),
                   static_cast<std::int32_t>(size > kSourceCapacity ? kSourceCapacity : size));
  runScripts(engine);
  if (engine.depth != 0) __builtin_trap();

  // Every script function once as a hook, as the program's events would call them.
  for (std::int32_t i = 0, n = engine.symbols.count; i < n && i < 64; ++i)
    if (engine.symbols.entries[i].kind == SymbolKind::ScriptFunction)
      callByName(engine, engine.symbols.entries[i].name);
  if (engine.depth != 0 || engine.argumentDepth != 0 || engine.evaluationNesting != 0)
    __builtin_trap();
  return 0;
}
