// Live-data timings: one poll and the demo's whole tick against karvelo-ecusim on a
// pseudo-terminal, committing a row with ten panels of ten inputs, and painting those panels.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "livedata/graph_overlay.h"
#include "livedata/select_com.h"
#include "livedata/serial_port.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "shell/app.h"
#include "shell/live_poll.h"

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

// karvelo-ecusim on COM1 of the current directory, answering at once, for one benchmark.
class Simulator {
 public:
  Simulator() {
    std::string sim = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "karvelo-ecusim").string();
    pid_ = fork();
    if (pid_ == 0) {
      execl(sim.c_str(), sim.c_str(), "--quiet", "--port", "1", static_cast<char*>(nullptr));
      _exit(127);
    }
    struct stat st{};
    for (int i = 0; i < 300 && lstat("COM1", &st) != 0; ++i) usleep(10000);
  }
  ~Simulator() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// An App on the memory forms, started in the current directory.
struct BenchApp {
  BenchApp() : app(std::make_unique<App>()) {
    app->ui = &ui;
    app->window = &window;
    startApp(*app);
  }
  ~BenchApp() { finishApp(*app); }
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  std::unique_ptr<App> app;
};

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The simulator's answer delay: from writing a request to its reply being readable, over the
// port's own operations (median of 101).
double answerDelayMs(CSerial& serial) {
  std::vector<double> delays;
  for (int i = 0; i < 101; ++i) {
    std::uint8_t byte = 27, in[16];
    std::uint32_t got = 0;
    while (serial.Read(in, sizeof in, &got, 1000) == SerialError::None && got > 0) {
    }
    const auto start = std::chrono::steady_clock::now();
    serial.Write(&byte, 1, nullptr, 5000);
    if (serial.WaitEvent(1000) != SerialError::None) return -1;
    delays.push_back(msBetween(start, std::chrono::steady_clock::now()));
    serial.Read(in, sizeof in, &got, 1000);
  }
  std::nth_element(delays.begin(), delays.begin() + 50, delays.end());
  return delays[50];
}

// The line's floor for one poll: six requests and six replies of ten bits at 38400 baud.
constexpr double kPollFloorMs = 12 * 10 * 1000.0 / 38400;

void BM_PollAgainstSimulator(benchmark::State& state) {
  Workspace workspace;
  Simulator simulator;
  BenchApp bench;
  App& app = *bench.app;
  selectCom(app.serial, app.ui, app.live.portSelected, "1");
  if (!app.serial.isOpen()) {
    state.SkipWithError("simulator port did not open");
    return;
  }
  const double answerMs = answerDelayMs(app.serial);
  for (auto _ : state) pollOnce(app);
  state.counters["floor_ms"] = kPollFloorMs;
  state.counters["answer_ms"] = answerMs;           // one exchange's round trip
  state.counters["answers_x6_ms"] = 6 * answerMs;   // what six exchanges cannot go below here
  state.counters["views_live_x"] = app.views[kFuelLo].liveX;
}
BENCHMARK(BM_PollAgainstSimulator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// The demo workspace's tick (six poll requests, five exchanges of its "timer250", a datalog
// row) against the simulator: the share of each 250 ms period the user-interface thread
// spends in it, when it handles no clicks, keys or paints.
void BM_DemoTickBusyShare(benchmark::State& state) {
  Workspace workspace;
  for (const char* name : {"autoexec.txt", "live.als.txt", "settings.ini"})
    std::filesystem::copy_file(std::filesystem::path(KARVELO_SOURCE_DIR) / "examples/demo" / name, name);
  Simulator simulator;
  BenchApp bench;
  App& app = *bench.app;
  if (!app.live.portSelected || !app.serial.isOpen()) {
    state.SkipWithError("the demo did not select the simulator's port");
    return;
  }
  double busyMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    onTimerTick(app);
    busyMs += msBetween(start, std::chrono::steady_clock::now());
  }
  const double tickMs = busyMs / static_cast<double>(state.iterations());
  state.counters["tick_ms"] = tickMs;
  state.counters["busy_pct"] = 100.0 * tickMs / kLiveTimerPeriodMs;
  state.counters["rows"] = app.overlay.rowCount;
}
BENCHMARK(BM_DemoTickBusyShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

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
