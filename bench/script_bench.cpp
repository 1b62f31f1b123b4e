// Script engine budgets: tokenizing a full SourceBuffer (< 2 ms) and the 4096-round
// while-hooks (with a native call, without, with a script function call in each round).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "platform/memory/memory_ui.h"
#include "script/interpreter.h"
#include "shell/app.h"

namespace {

void enterScratchDirectory() {
  static bool done = false;
  if (done) return;
  char pattern[] = "/tmp/karvelo-bench-XXXXXX";
  if (mkdtemp(pattern) && chdir(pattern) == 0) done = true;
}

// Script text of the usual mix (declarations, calls, literals, comments) filling the buffer.
std::string fullSource() {
  const std::string piece =
      "// fuel map location\n"
      "num getlofuel() { return 0x1A40 + offset * 2; }\n"
      "void open() { string p = \"Tuned.bin\"; if ((a > 1) && (b < 2)) { writebyte(32768, 255); } }\n"
      "num x = 12.5e1; y = makeword(0x34, 0x12) + round(x / 3, 2);\n";
  std::string text;
  while (text.size() + piece.size() <= static_cast<std::size_t>(kSourceCapacity)) text += piece;
  text.append(kSourceCapacity - text.size(), ' ');
  return text;
}

void TokenizeFullSourceBuffer(benchmark::State& state) {
  std::string text = fullSource();
  auto buffer = std::make_unique<TokenBuffer>();
  std::int32_t count = 0;
  for (auto _ : state) {
    count = tokenize(text.data(), static_cast<std::int32_t>(text.size()), *buffer);
    benchmark::DoNotOptimize(count);
  }
  state.counters["tokens"] = count;
}
BENCHMARK(TokenizeFullSourceBuffer)->Unit(benchmark::kMillisecond);

// The same with "tokens.log" written, as the start-up run does.
void TokenizeFullSourceBufferWithLog(benchmark::State& state) {
  enterScratchDirectory();
  std::string text = fullSource();
  auto buffer = std::make_unique<TokenBuffer>();
  for (auto _ : state) {
    std::int32_t count = tokenize(text.data(), static_cast<std::int32_t>(text.size()), *buffer);
    writeTokensLog(*buffer, count);
  }
}
BENCHMARK(TokenizeFullSourceBufferWithLog)->Unit(benchmark::kMillisecond);

// The hook rows: a realistic table in front of the hook (the natives and a hundred script
// variables), then `hook` called once per iteration. bench/lua_compare.sh runs the same loops in
// Lua 5.4 beside these.
void runHook(benchmark::State& state, const char* definitions, const char* counter, int expected) {
  enterScratchDirectory();
  auto app = std::make_unique<App>();
  platform::MemoryUi ui;
  app->ui = &ui;
  ScriptEngine& engine = app->engine;
  startScriptEngine(engine, bindingsScriptHost(app->bindings));
  for (int i = 0; i < kNativeCount; ++i) registerNative(engine, kNativeTable[i].name, kNativeTable[i].fn);
  std::string script;
  for (int i = 0; i < 100; ++i) script += "num v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  script += definitions;
  appendScriptText(engine, script.data(), static_cast<std::int32_t>(script.size()));
  runScripts(engine);
  for (auto _ : state) benchmark::DoNotOptimize(callByName(engine, "hook"));
  if (findSymbol(engine, counter)->value != expected) state.SkipWithError("the loop did not run 4096 rounds");
  finishScriptEngine(engine);
}

void WhileHookWithWritebyte(benchmark::State& state) {
  runHook(state,
          "num n = 0;\n"
          "void hook() { n = 0; while (n < 4096) { n = n + 1; writebyte(32768 + n, n); } }\n",
          "n", 4096);
}
BENCHMARK(WhileHookWithWritebyte)->Unit(benchmark::kMillisecond);

void WhileHookWithoutNative(benchmark::State& state) {
  runHook(state,
          "num n = 0;\n"
          "void hook() { n = 0; while (n < 4096) { n = n + 1; } }\n",
          "n", 4096);
}
BENCHMARK(WhileHookWithoutNative)->Unit(benchmark::kMillisecond);

void WhileHookWithScriptCall(benchmark::State& state) {
  runHook(state,
          "num n = 0; num m = 0;\n"
          "void inc(num a) { m = a + 1; }\n"
          "void hook() { n = 0; m = 0; while (n < 4096) { n = n + 1; inc(m); } }\n",
          "m", 4096);
}
BENCHMARK(WhileHookWithScriptCall)->Unit(benchmark::kMillisecond);

}  // namespace
