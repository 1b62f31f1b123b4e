// A tiny workspace run through karvelo-batch.
#include "support/batch_workspace.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
// Prepares a small workspace of scripts and a ROM image, then runs the batch program on it through
// a shell and collects its output. The addresses returned here must agree with the bytes SetUp
// writes.
const char kScripts[] =
    "num getlofuelx() { return 3; }\n"
    "num getlofuely() { return 2; }\n"
    "num getloign() { return 256; }\n"
    "num getlofuel() { return 512; }\n"
    "num getmapscl() { return 1024; }\n"
    "num getlorpm() { return 1040; }\n";
}  // namespace

void BatchWorkspaceTest::SetUp() {
  // The programs are built beside the test programs.
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  std::filesystem::path programs =
      bin ? std::filesystem::path(bin) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  batch = (programs / "karvelo-batch").string();
  if (!std::filesystem::exists(batch)) GTEST_SKIP() << batch << " not built";
  dir.write("autoexec.txt", kScripts);
  rom.assign(32768, '\0');
  // Offset 256 is what getloign returns, and 3 columns by 2 rows make the 6 bytes.
  for (int i = 0; i < 6; ++i) rom[256 + i] = static_cast<char>(24 + i);
  dir.write("rom.bin", rom);
}

int BatchWorkspaceTest::run(const std::string& args, std::string& out, bool boxes) {
  // The relative rom.bin resolves because the fixture's TempDir is the current directory, which
  // the child inherits.
  const std::string command = batch + " --choose rom.bin --menu Open " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  out.clear();
  char buffer[512];
  // The final Close's save question is a box too.
  while (pipe && std::fgets(buffer, sizeof buffer, pipe))
    if (boxes || !std::strchr(buffer, '\t')) out += buffer;
  // pclose waits for the child to end; -1 means the pipe never opened.
  return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
}
