// Live-data timings: one poll against karvelo-ecusim on a pseudo-terminal, committing a row
// with ten panels of ten inputs, and painting those panels.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "livedata/graph_overlay.h"
#include "livedata/live_poll.h"
#include "livedata/serial_port.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "shell/app.h"

namespace {

// A scratch directory made current for one benchmark.
struct Workspace {
  Workspace() : previous(std::filesystem::current_path()) {
    char pattern[] = "/tmp/karvelo-bench-XXXXXX";
    path = mkdtemp(pattern);
    std::filesystem::current_path(path);
  }
  ~Workspace() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path previous, path;
};

// Ten inputs, ten 1000 x 70 panels each drawing all ten.
void writeTenPanels() {
  std::ofstream s("settings.ini");
  s << "[Text Parameters]\nTextPosX=2\nTextWidth=6\nTextHeight=12\nTextSpacing=5\n";
  for (int k = 0; k < 10; ++k)
    s << "[Input" << k << "]\nName=In" << k << "\nMinVal=0\nMaxVal=" << 100 * (k + 1)
      << "\ngraph_r=" << 25 * k << "\n";
  for (int p = 0; p < 10; ++p) {
    s << "[Graph" << p << "]\nGraphWidth=1000\nGraphHeight=70\nGraphPosX=5\nGraphPosY=" << 75 * p
      << "\nGraphLineSpacing=5\n";
    for (int k = 0; k < 10; ++k) s << "GraphInput" << k << "=1\n";
  }
}

void BM_PollAgainstSimulator(benchmark::State& state) {
  Workspace workspace;
  std::string sim = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "karvelo-ecusim").string();
  pid_t pid = fork();
  if (pid == 0) {
    execl(sim.c_str(), sim.c_str(), "--quiet", "--port", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  struct stat st{};
  for (int i = 0; i < 300 && lstat("COM1", &st) != 0; ++i) usleep(10000);
  auto app = std::make_unique<App>();
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  app->ui = &ui;
  app->window = &window;
  startApp(*app);
  selectCom(app->serial, app->live.portSelected, "1");
  if (!app->serial.isOpen()) state.SkipWithError("simulator port did not open");
  for (auto _ : state) pollOnce(*app);
  // Floor: six 15 ms pauses plus, on a real 38400-baud 8N1 line, two 10-bit bytes per exchange.
  const double floorMs = 6 * 15.0 + 6 * 2 * 10 * 1000.0 / 38400;
  state.counters["floor_ms"] = floorMs;
  state.counters["views_live_x"] = app->views[kFuelLo].liveX;
  finishApp(*app);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_PollAgainstSimulator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_CommitRowTenPanels(benchmark::State& state) {
  Workspace workspace;
  writeTenPanels();
  auto app = std::make_unique<App>();
  platform::MemoryMainWindow window;
  app->window = &window;
  loadOverlaySettings(app->overlay);
  float v = 0;
  for (auto _ : state) {
    for (int k = 0; k < 10; ++k) setInputValue(app->overlay, k, v + static_cast<float>(k));
    v += 1.5f;
    commitRow(*app);
  }
  state.counters["panels"] = app->overlay.panelCount;
  closeOverlay(app->overlay);
}
BENCHMARK(BM_CommitRowTenPanels)->Unit(benchmark::kMicrosecond);

// Counts operations without keeping them: the paint's own cost.
class CountingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect&, platform::Rgb) override { ++ops; }
  void text(int, int, std::string_view, platform::Rgb) override { ++ops; }
  void raisedEdge(const platform::Rect&, unsigned) override { ++ops; }
  void line(platform::Point, platform::Point, const platform::Pen&) override { ++ops; }
  void polyline(const platform::Point*, int count, const platform::Pen&) override { ops += count; }
  long ops = 0;
};

void BM_DrawTenPanels(benchmark::State& state) {
  Workspace workspace;
  writeTenPanels();
  auto app = std::make_unique<App>();
  loadOverlaySettings(app->overlay);
  for (int i = 0; i < 300; ++i) appendRow(app->overlay);
  CountingCanvas canvas;
  for (auto _ : state) drawPanels(app->overlay, canvas);
  state.counters["ops_per_paint"] = static_cast<double>(canvas.ops) / static_cast<double>(state.iterations());
  closeOverlay(app->overlay);
}
BENCHMARK(BM_DrawTenPanels)->Unit(benchmark::kMicrosecond);

}  // namespace
