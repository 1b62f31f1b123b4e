// A snapshot of the five grids and every script control's value, with the history full (each
// snapshot then drops the oldest). Budget: under 100 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/edit_history.h"
#include "platform/memory/memory_controls.h"
#include "script/script_items.h"
#include "shell/app.h"

namespace {

struct Workspace {
  std::unique_ptr<App> app = std::make_unique<App>();
  platform::MemoryControls controls;

  explicit Workspace(int items) {
    app->controls = &controls;
    buildPages(*app);
    static constexpr platform::ControlKind kinds[] = {
        platform::ControlKind::Edit, platform::ControlKind::Check, platform::ControlKind::Combo,
        platform::ControlKind::HScroll};
    for (int i = 0; i < items; ++i) {
      int n = createItem(*app, kinds[i % 4], 0, 0, 10, 10, 4 + i % 2, "", "");
      setItemFromText(*app, n, "12.5");
    }
    for (int t = 0; t < kMapViewCount; ++t)
      for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) app->views[t].grid[x][y] = static_cast<float>(x * y + t);
    resumeSnapshots(*app);
    for (int i = 0; i < kHistoryInUse; ++i) takeSnapshot(*app);
  }
};

void BM_SnapshotGridsOnly(benchmark::State& state) {
  Workspace w(0);
  for (auto _ : state) {
    takeSnapshot(*w.app);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SnapshotGridsOnly)->Unit(benchmark::kMicrosecond);

void BM_SnapshotWith512Controls(benchmark::State& state) {
  Workspace w(kMaxScriptItems);
  for (auto _ : state) {
    takeSnapshot(*w.app);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SnapshotWith512Controls)->Unit(benchmark::kMicrosecond);

void BM_StepBackAndForward(benchmark::State& state) {
  Workspace w(0);
  for (auto _ : state) {
    stepBack(*w.app);
    stepForward(*w.app);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StepBackAndForward)->Unit(benchmark::kMicrosecond);

}  // namespace
