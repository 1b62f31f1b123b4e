// One recorded edit step (the state before it and after it: five grids, every script control's
// value, the 32768 image bytes, compared to see that it changed something), with the history
// full, so each step drops the oldest. Budget: under 100 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "bindings/script_items.h"
#include "editor/edit_history.h"
#include "platform/memory/memory_controls.h"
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
      int n = createItem(app->bindings, kinds[i % 4], 0, 0, 10, 10, 4 + i % 2, "", "");
      setItemFromText(app->bindings, n, "12.5");
    }
    for (int t = 0; t < kMapViewCount; ++t)
      for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) app->views[t].grid[x][y] = static_cast<float>(x * y + t);
    resumeSnapshots(app->editor);
    for (int i = 0; i < kHistoryEdits; ++i) edit();
  }

  // A change of one cell, as one step.
  void edit() {
    beginEdit(app->editor);
    app->views[0].grid[0][0] += 1;
    endEdit(app->editor);
  }
};

void BM_EditStepGridsAndImage(benchmark::State& state) {
  Workspace w(0);
  for (auto _ : state) {
    w.edit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditStepGridsAndImage)->Unit(benchmark::kMicrosecond);

void BM_EditStepWith512Controls(benchmark::State& state) {
  Workspace w(kMaxScriptItems);
  for (auto _ : state) {
    w.edit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditStepWith512Controls)->Unit(benchmark::kMicrosecond);

void BM_StepBackAndForward(benchmark::State& state) {
  Workspace w(0);
  for (auto _ : state) {
    stepBack(w.app->editor);
    stepForward(w.app->editor);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StepBackAndForward)->Unit(benchmark::kMicrosecond);

}  // namespace
