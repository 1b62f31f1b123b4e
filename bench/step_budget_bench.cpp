// Runaway calls end within about 2 s: each shape runs until the step budget stops it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/memory/memory_ui.h"
#include "script/interpreter.h"
#include "shell/app.h"

namespace {

// Writes five functions that would never end by themselves to a start-up script in a new temporary
// directory, starts an App there and times calling one by name until the engine stops it. The
// benchmark's argument picks the function through kShapes, and the last message box shows whether
// it was stopped.
const char kScripts[] =
    "num n = 0;\n"
    "void loops() { while (1) { while (1) { while (1) { n = n + 1; } } } }\n"
    "void natives() { while (1) { while (1) { while (1) {"
    " writebyte(32768 + (n & 4095), readbyte(n & 1023) + makeword(n, 1) + round(n / 3, 2)); } } } }\n"
    "void f() { f(); f(); f(); f(); f(); f(); f(); f(); }\n"
    "void g() { g() g() g() g() g() g() g() g() g() g() g() g() g() g() g() g(); }\n"
    "void boxes() { while (1) { while (1) { while (1) { MsgBox(\"same\", \"box\"); } } } }\n";
// Names must match functions in kScripts, and DenseRange(0, 4) below must cover exactly these
// indexes.
const char* const kShapes[] = {"loops", "natives", "f", "g", "boxes"};

void RunawayCallIsStopped(benchmark::State& state) {
  char pattern[] = "/tmp/karvelo-budget-bench-XXXXXX";
  char* dir = mkdtemp(pattern);
  if (!dir || chdir(dir) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  if (std::FILE* f = std::fopen("autoexec.txt", "w")) {
    std::fputs(kScripts, f);
    std::fclose(f);
  }
  auto app = std::make_unique<App>();
  platform::MemoryUi ui;
  app->ui = &ui;
  startApp(*app);
  const char* shape = kShapes[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(callByName(app->engine, shape));
  // Looks at the last box only, because the "boxes" shape opens boxes of its own first. The text
  // has to begin with the message.
  if (ui.boxes.empty() || ui.boxes.back().text.find("Error: stopped") != 0)
    state.SkipWithError("the call was not stopped");
  state.SetLabel(shape);
  finishApp(*app);
  std::remove("autoexec.txt");
  std::remove("script.log");
  std::remove("tokens.log");
  std::remove("datalog.csv");
  // rmdir takes only an empty directory, hence the removals above.
  if (chdir("/") == 0) rmdir(dir);
}
BENCHMARK(RunawayCallIsStopped)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
