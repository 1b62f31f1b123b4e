// karvelo-batch as a program: started in a directory with scripts, its printed lines and exit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {

struct BatchRun {
  std::string out;
  int status;
};

BatchRun runBatch(const std::string& arguments) {
  // CTest names the programs' directory; run by hand, the tests sit beside the programs.
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  std::string dir = bin ? bin : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  std::string command = dir + "/karvelo-batch " + arguments + " 2>/dev/null";
  BatchRun run{"", -1};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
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
  BatchRun run = runBatch("--call pick --choose /tmp/x.bin --call pick");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\"chosen\"\t\npick = 0.10000000000000001\n\"chosen\"\t/tmp/x.bin\npick = "
                     "0.10000000000000001\n");
}

TEST(KarveloBatch, RefusesWrongArgumentsWithStatus2) {
  TempDir dir;
  dir.write("autoexec.txt", "MsgBox(1, 2);\n");
  for (const char* arguments : {"--bogus", "--call", "--answer maybe", "--choose"}) {
    BatchRun run = runBatch(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;  // nothing started
  }
  EXPECT_EQ(runBatch("--answer yes").status, 0);
}

}  // namespace

namespace {

// Patches through "assemble" from the hooks, read back with "readbyte": a patch with a counted
// error leaves the pool as it was and shows the failure box, then the log; a one-byte patch
// lands without either.
TEST(KarveloBatch, AssemblesPatchesIntoThePoolOnlyWhenTheyAssemble) {
  TempDir dir;
  dir.write("one.asm", "        BRK\n");
  dir.write("bad.asm", "        BRK\n        VCAL 9\n");
  dir.write("long.asm", "        ORG 7FFFH\n        NOP\n        NOP\n");
  dir.write("autoexec.txt",
            "num good() { writebyte(256, 85); writebyte(257, 119); assemble(\"one.asm\", 256);\n"
            "  return makeword(readbyte(256), readbyte(257)); }\n"
            "num bad() { writebyte(512, 102); assemble(\"bad.asm\", 512); return readbyte(512); }\n"
            "num long() { writebyte(0, 17); assemble(\"long.asm\", 0); return readbyte(0); }\n");
  BatchRun run = runBatch("--call good --call bad --call long");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "good = 30719\n"  // 0xFF at 256, the byte after it untouched (119)
            "Error\tFailed to assemble file \"bad.asm\", this can potentially cause ecu failure\n"
            "view\tasm.log\n"
            "bad = 102\n"
            "Error\tFailed to assemble file \"long.asm\", this can potentially cause ecu failure\n"
            "view\tasm.log\n"
            "long = 17\n");
}

}  // namespace
