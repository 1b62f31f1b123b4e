// Zendrik over a source of about 12000 mixed instructions that fills the 32 KB image: both
// passes per call. Budget: under 20 ms per call.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "zendrik.h"

namespace {

struct Form {
  const char* text;
  int bytes;
};

// A mix of prefixed, short, branch, bit, code-memory and data forms.
constexpr Form kForms[] = {
    {"MOV ER0, #1234H", 4},    {"MOV A, ER1", 2},     {"ADD A, #1234H", 3},
    {"L A, 20H[X1]", 3},       {"ST A, OFF 10H", 2},  {"SB P2.1", 3},
    {"MOV X1, #table", 3},     {"SJ back", 2},        {"J back", 3},
    {"CMPB A, R3", 1},         {"INC DP", 1},         {"MOVB R7, #1", 2},
    {"LC A, 1000H[OFF 20H]", 5}, {"DW back, $", 4},   {"ORB A, OFF 40H", 2},
    {"XORB A, R5", 2},         {"JBS OFF 2AH.7, back", 3}, {"CAL [ER2]", 2},
    {"ADD ER1, #5 ; offset", 4}, {"L A, #1234H", 3},
};

// The source: a label every 20 instructions, branches to the one before.
std::string benchSource(int& instructions, int& bytes) {
  std::string text = "table EQU 7F00H\nback:\n";
  instructions = 0;
  bytes = 0;
  for (int i = 0;; ++i) {
    const Form& form = kForms[i % (sizeof kForms / sizeof kForms[0])];
    if (bytes + form.bytes > 32768 || instructions == 12000) break;
    if (i % 20 == 19) text += "back" + std::to_string(i) + ":\n";
    std::string line = form.text;
    std::size_t at = line.find("back");
    if (at != std::string::npos && i >= 20) line.insert(at + 4, std::to_string(i - i % 20 - 1));
    text += "  " + line + "\n";
    bytes += form.bytes;
    ++instructions;
  }
  return text;
}

void BM_AssembleFilled32K(benchmark::State& state) {
  int instructions = 0, bytes = 0;
  std::string source = benchSource(instructions, bytes);
  char dir[] = "/tmp/assembler-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::FILE* file = std::fopen("bench.asm", "w");
  std::fputs(source.c_str(), file);
  std::fclose(file);
  if (const char* copy = std::getenv("ASSEMBLER_BENCH_SOURCE")) {  // for timing the command
    std::FILE* out = std::fopen(copy, "w");
    if (out) {
      std::fputs(source.c_str(), out);
      std::fclose(out);
    }
  }
  static unsigned char buffer[32768];
  int result = 0;
  for (auto _ : state) {
    result = assemble(buffer, "bench.asm");
    benchmark::DoNotOptimize(buffer);
  }
  if (result != bytes) state.SkipWithError("the source did not assemble to its size");
  state.counters["instructions"] = instructions;
  state.counters["bytes"] = result;
  std::remove("bench.asm");
  std::remove("asm.log");
}
BENCHMARK(BM_AssembleFilled32K)->Unit(benchmark::kMillisecond);

}  // namespace
