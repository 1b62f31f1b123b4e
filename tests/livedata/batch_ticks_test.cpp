// karvelo-batch --ticks N against the simulator: N polls back to back, one line each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ecusim_process.h"
#include "support/temp_dir.h"

namespace {

// Runs karvelo-batch in the current directory; its output and exit status.
std::string runBatch(const std::string& args, int& status) {
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  std::string command = std::string(bin ? bin : ".") + "/karvelo-batch " + args + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  status = pipe ? pclose(pipe) : -1;
  return out;
}

TEST(BatchTicks, RunsThePollOncePerTick) {
  TempDir dir;
  dir.write("autoexec.txt", "num n = 0;\nvoid timer250() { n = n + 1; setGraph(2, n); }\nSelectCom(1);\n");
  // The hook ran once per tick: input 2 counts them.
  const std::string expected =
      "tick 1: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 1\n"
      "tick 2: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 2\n"
      "tick 3: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 3\n";
  // On a loaded machine the simulator may answer after the read pause, and the replies then
  // land in later fields, as on a real line: such a run is made again on a fresh line, a few
  // times at most.
  int status = 0;
  std::string out;
  for (int run = 0; run < 5 && (run == 0 || out != expected); ++run) {
    EcusimProcess sim(1, {"--reply", "27=4", "--reply", "25=6", "--reply", "26=2", "--reply", "30=9",
                          "--reply", "29=0", "--reply", "28=200"});
    ASSERT_TRUE(sim.running());
    out = runBatch("--ticks 3", status);
    EXPECT_EQ(status, 0) << out;
  }
  EXPECT_EQ(out, expected);
}

TEST(BatchTicks, RefusesACountThatIsNotANumber) {
  TempDir dir;
  for (const char* bad : {"--ticks x", "--ticks -1", "--ticks"}) {
    int status = 0;
    runBatch(bad, status);
    EXPECT_NE(status, 0) << bad;
  }
}

}  // namespace
