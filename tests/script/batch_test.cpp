// karvelo-batch as a program: started in a directory with scripts, its printed lines and exit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {

// The status is the program's exit code, or -1 when the pipe could not be opened or the program
// did not exit normally.
struct BatchRun {
  std::string out;
  int status;
};

BatchRun runBatch(const std::string& arguments) {
  // CTest names the programs' directory; run by hand, the tests sit beside the programs.
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  std::string dir = bin ? bin : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  // The shell splits the arguments into words, and error output is dropped, so out holds standard
  // output alone.
  std::string command = dir + "/karvelo-batch " + arguments + " 2>/dev/null";
  BatchRun run{"", -1};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reading goes on to the end of the output before pclose waits, since a program facing a full
  // pipe would otherwise never finish.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(KarveloBatch, PrintsMessageBoxesAndCallResults) {
  TempDir dir;
  dir.write("autoexec.txt", "num f() { MsgBox(2 * 3 + 4, \"r\"); return 7; }\n");
  BatchRun run = runBatch("--call f");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\"r\"\t14\nf = 7\n");
}

TEST(KarveloBatch, QueuesDialogAnswersInCommandLineOrder) {
  TempDir dir;
  dir.write("autoexec.txt",
            "num pick() { string p = OpenFile(0, \"*.bin\"); MsgBox(p, \"chosen\"); return 0.1; }\n");
  // Options act in the order given: the first pick runs before any answer is queued and gets an
  // empty path, the second gets the chosen one. The result 0.1 is printed with 17 significant
  // digits.
  BatchRun run = runBatch("--call pick --choose /tmp/x.bin --call pick");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\"chosen\"\t\npick = 0.10000000000000001\n\"chosen\"\t/tmp/x.bin\npick = "
                     "0.10000000000000001\n");
}

TEST(KarveloBatch, RefusesWrongArgumentsWithStatus2) {
  TempDir dir;
  dir.write("autoexec.txt", "MsgBox(1, 2);\n");
  // The script would print a message box line if it ran, so the empty output shows that arguments
  // are checked before any script starts.
  for (const char* arguments : {"--bogus", "--call", "--answer maybe", "--choose"}) {
    BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;  // nothing started
  }
  EXPECT_EQ(runBatch("--answer yes").status, 0);
}

}  // namespace
