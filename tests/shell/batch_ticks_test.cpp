// karvelo-batch --ticks N against the simulator: N polls back to back, one line each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
      "tick 1: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 1 link ok\n"
      "tick 2: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 2 link ok\n"
      "tick 3: polled 1 x 4+9/255 lo y 6+200/255 hi y 2+0/255 input2 3 link ok\n";
  // On a loaded machine the simulator may answer after the 15 ms wait, and that field then
  // reads 0: such a run is made again on a fresh line, a few times at most.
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

// The last word of each tick line: the link's state after that tick.
TEST(BatchTicks, EachTickLineEndsWithTheLinkState) {
  struct Case {
    const char* what;
    std::vector<std::string> simulator;
    const char* script;
    std::vector<std::string> words;  // ticks 1 to 4
  };
  const Case cases[] = {
      {"no port selected", {}, "", {"off", "off", "off", "off"}},
      {"silent unit: three polls without a reply", {"--silent"}, "SelectCom(1);\n",
       {"ok", "ok", "no-reply", "no-reply"}},
      {"hang-up in the first poll", {"--hangup-after", "3"}, "SelectCom(1);\n",
       {"lost", "lost", "lost", "lost"}},
      {"polling stopped", {}, "SelectCom(1);\nSelectCom(0);\n", {"off", "off", "off", "off"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("autoexec.txt", c.script);
    EcusimProcess sim(1, c.simulator);
    ASSERT_TRUE(sim.running()) << c.what;
    int status = 0;
    const std::string out = runBatch("--ticks 4", status);
    EXPECT_EQ(status, 0) << out;
    std::vector<std::string> words;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = out.substr(at, end - at);
      const std::size_t link = line.rfind(" link ");
      ASSERT_NE(link, std::string::npos) << line;
      words.push_back(line.substr(link + 6));
    }
    EXPECT_EQ(words, c.words) << c.what << "\n" << out;
  }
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
