// Map editor timings: populate and dump of the five views, and each table tool on a whole
// 32 x 32 selection, with hooks answered by the script interpreter as in the program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bindings/bindings_host.h"
#include "editor/edit_history.h"
#include "editor/map_view.h"
#include "editor/table_tools.h"
#include "platform/memory/memory_main_window.h"
#include "script/script_engine.h"
#include "shell/app.h"

namespace {

// Times the map editor's populate, dump and table tools on one shared App whose map sizes and
// addresses come from these script functions. The first call of bench() runs the script, fills the
// image bytes, then binds and populates the views. Later benchmarks reuse that instance, so its
// image and the full selection carry over from one to the next. The tool benchmarks go through
// runTool, which puts the fuel grid back before each timed call.
const char kHooks[] =
    "num getlofuelx() { return 32; }\n"
    "num getlofuely() { return 32; }\n"
    "num gethifuelx() { return 32; }\n"
    "num gethifuely() { return 32; }\n"
    "num getlofuel() { return 0x1000; }\n"
    "num gethifuel() { return 0x1500; }\n"
    "num getloign() { return 0x2000; }\n"
    "num gethiign() { return 0x2400; }\n"
    "num getebc() { return 0x2800; }\n"
    "num getmapscl() { return 0x3000; }\n"
    "num getmapsen() { return 2; }\n"
    "num getlorpm() { return 0x3100; }\n"
    "num gethirpm() { return 0x3200; }\n";

struct EditorBench {
  EditorBench() : app(std::make_unique<App>()) {
    app->window = &window;
    // The order matters: the engine is started with its host, then given the text, then run, so
    // that the hook functions exist before bindAllFromHooks below asks for them. The length passed
    // leaves out the terminating zero of kHooks.
    startScriptEngine(app->engine, bindingsScriptHost(app->bindings));
    appendScriptText(app->engine, kHooks, static_cast<std::int32_t>(sizeof kHooks - 1));
    runScripts(app->engine);
    setUpMapViews(app->editor);
    // A fixed seed repeats the same image bytes from run to run with the same C library, so
    // timings compare like with like.
    std::srand(7);
    for (int i = 0; i < kRomSize; ++i) app->document.pool.bytes[i] = static_cast<std::uint8_t>(std::rand());
    for (int i = 0; i < 32; ++i) {
      // Written after the random fill, which would otherwise overwrite them, at the addresses that
      // getmapscl, getlorpm and gethirpm return. The last entries still fit a byte, so the axes
      // never wrap: 10 + 7 * 31 = 227 and 8 * 31 = 248.
      app->document.pool.bytes[0x3000 + i] = static_cast<std::uint8_t>(10 + 7 * i);  // rising axes
      app->document.pool.bytes[0x3100 + i] = static_cast<std::uint8_t>(8 * i);
      app->document.pool.bytes[0x3200 + i] = static_cast<std::uint8_t>(8 * i);
    }
    // Binding comes first, since populating needs the sizes and addresses the hooks give; both
    // come after the image is filled.
    bindAllFromHooks(app->editor);
    populateAll(app->editor);
    resumeSnapshots(app->editor);
    MapView& fuel = app->views[kFuelLo];
    // Sets every byte of the selection array, so all 32 x 32 cells count as selected for the
    // tools.
    std::memset(fuel.selection, 1, sizeof fuel.selection);
  }
  ~EditorBench() { finishScriptEngine(app->engine); }

  // Declared before app, so it is destroyed after it and the pointer in app->window stays valid
  // for the App's whole life.
  platform::MemoryMainWindow window;
  std::unique_ptr<App> app;
};

EditorBench& bench() {
  // Built on first use and kept until exit, so the set-up cost stays out of the timed loops.
  static EditorBench instance;
  return instance;
}

void BM_PopulateAndDumpAllViews(benchmark::State& state) {
  App& app = *bench().app;
  for (auto _ : state) {
    populateAll(app.editor);
    dumpAll(app.editor);
    benchmark::DoNotOptimize(app.views[kFuelLo].grid[31][31]);
  }
}
BENCHMARK(BM_PopulateAndDumpAllViews)->Unit(benchmark::kMicrosecond);

// Each round starts from the decoded map again (a 4 KB copy, well under a microsecond), so
// repeated tapers cannot drift the values into denormals that no real map holds.
template <typename Tool>
void runTool(benchmark::State& state, Tool tool) {
  App& app = *bench().app;
  MapView& fuel = app.views[kFuelLo];
  // Decodes the map again, because the benchmark before this one left its own results in the grid.
  // Only this view's grid is restored in the loop; what a tool writes elsewhere stays.
  populate(app.editor, fuel);
  MapGrid start;
  std::memcpy(start, fuel.grid, sizeof start);
  for (auto _ : state) {
    std::memcpy(fuel.grid, start, sizeof start);
    tool(app.editor, fuel);
    benchmark::DoNotOptimize(fuel.grid[5][5]);
  }
}

void BM_ToolAdd(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { addToSelection(a, v, 0.25f); }); }
void BM_ToolMultiply(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { multiplySelection(a, v, 1.01f); }); }
void BM_ToolInterpolateRows(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { interpolate(a, v, true); }); }
void BM_ToolInterpolateColumns(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { interpolate(a, v, false); }); }
void BM_ToolTaper(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { taper(a, v, 90, true, 95, false); }); }
void BM_ToolSmooth(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView& v) { smooth(a, v, 50); }); }
// This tool and the next take no view, so the lambda ignores the one runTool passes.
void BM_SetBoostFuelMaps(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView&) { setBoostFuelMaps(a, 80); }); }
void BM_SetIgnitionRetard(benchmark::State& s) { runTool(s, [](EditorContext& a, MapView&) { setIgnitionRetard(a, 1.5f); }); }

BENCHMARK(BM_ToolAdd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolMultiply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolInterpolateRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolInterpolateColumns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolTaper)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolSmooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetBoostFuelMaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetIgnitionRetard)->Unit(benchmark::kMicrosecond);

}  // namespace
