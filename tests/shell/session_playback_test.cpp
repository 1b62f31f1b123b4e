// A session recorded against the simulator on the demo workspace plays back to the same
// datalog.csv, live-log grids and logged air-fuel ratio as the live run that recorded it,
// without touching the port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ecusim_process.h"
#include "livedata/session_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string runBatch(const std::string& args) {
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  std::string command = std::string(bin ? bin : ".") + "/karvelo-batch " + args + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  if (pipe) pclose(pipe);
  return out;
}

// The demo workspace's scripts and settings with the demo ROM, in the current directory.
bool copyDemoWorkspace() {
  const char* source = std::getenv("KARVELO_SOURCE_DIR");
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  if (!source || !bin) return false;
  const fs::path demo = fs::path(source) / "examples" / "demo";
  for (const char* name : {"autoexec.txt", "live.als.txt", "patch.als.txt", "patch.asm", "settings.ini"})
    fs::copy_file(demo / name, name, fs::copy_options::overwrite_existing);
  fs::copy_file(fs::path(bin) / ".." / "demo" / "demo.bin", "demo.bin", fs::copy_options::overwrite_existing);
  return true;
}

std::string afterMark(const std::string& out) {
  const std::string mark = "mark = 0\n";
  const std::size_t at = out.find(mark);
  return at == std::string::npos ? std::string() : out.substr(at + mark.size());
}

// The tick lines without their link word.
std::string tickFields(const std::string& out, int ticks) {
  std::istringstream in(out);
  std::string line, fields;
  for (int seen = 0; std::getline(in, line) && seen < ticks;) {
    if (line.rfind("tick ", 0) != 0) continue;
    fields += line.substr(0, line.rfind(" link ")) + "\n";
    ++seen;
  }
  return fields;
}

constexpr int kTicks = 12;
const std::string kPrints =
    " --call mark --print-table 5 --print-table 6 --print-table 7 --print-table 8"
    " --print-afr 0 --print-afr 1";

TEST(SessionPlayback, PlaysBackWhatTheLiveRunRecorded) {
  TempDir dir;
  ASSERT_TRUE(copyDemoWorkspace());
  std::string live, liveCsv;
  {
    EcusimProcess sim(1, {"--quiet"});
    ASSERT_TRUE(sim.running());
    live = runBatch("--choose demo.bin --menu Open --record s.session --ticks " + std::to_string(kTicks) +
                    kPrints);
    liveCsv = dir.read("datalog.csv");
  }
  const std::string session = dir.read("s.session");
  // Six poll requests and five of the hook's per tick, all flushed.
  EXPECT_EQ(session.rfind("karvelo-session 1\n", 0), 0u) << session;
  EXPECT_EQ(std::count(session.begin(), session.end(), '\n'), 1 + kTicks * 11) << session;
  EXPECT_EQ(std::count(liveCsv.begin(), liveCsv.end(), '\n'), 1 + kTicks) << liveCsv;

  // A unit on the line during playback would log every byte it received: it gets none.
  EcusimProcess idle(1, {"--quiet", "--log", "idle.log"});
  ASSERT_TRUE(idle.running());
  const std::string played = runBatch("--choose demo.bin --menu Open --playback s.session --ticks " +
                                      std::to_string(kTicks + 2) + kPrints);
  EXPECT_EQ(dir.read("datalog.csv"), liveCsv);
  EXPECT_FALSE(afterMark(live).empty()) << live;
  EXPECT_EQ(afterMark(played), afterMark(live));
  EXPECT_EQ(tickFields(played, kTicks), tickFields(live, kTicks));
  EXPECT_NE(played.find("tick 1: polled 1 "), std::string::npos) << played;
  EXPECT_NE(played.find(" link playback\ntick 12:"), std::string::npos) << played;
  EXPECT_NE(played.find(" link playback end\ntick 13:"), std::string::npos) << played;
  EXPECT_EQ(dir.read("idle.log"), "");
}

TEST(SessionPlayback, ATickWithoutAPortPollsTheSessionAndNothingOnceItIsUsedUp) {
  TempDir dir;
  dir.write("autoexec.txt", "num n = 0;\nvoid timer250() { serialWrite(16); n = serialRead(); setGraph(2, n); }\n");
  dir.write("s.session", "karvelo-session 1\n0 27 3\n1 25 4\n2 26 5\n3 30 0\n4 29 0\n5 28 0\n6 16 147\n");
  // The first tick takes all seven records: the session is used up after it.
  const std::string out = runBatch("--playback s.session --ticks 2");
  const std::string expected =
      "tick 1: polled 0 x 3+0/255 lo y 4+0/255 hi y 5+0/255 input2 147 link playback end\n"
      "tick 2: polled 0 x 3+0/255 lo y 4+0/255 hi y 5+0/255 input2 147 link playback end\n";
  EXPECT_EQ(out.substr(0, expected.size()), expected) << out;
  const std::string refused = runBatch("--playback missing.session --ticks 1");
  EXPECT_NE(refused.find("Failed to open"), std::string::npos) << refused;
  dir.write("bad.session", "0 27 3\n");
  const std::string notSession = runBatch("--playback bad.session --ticks 1");
  EXPECT_NE(notSession.find("Not a session file"), std::string::npos) << notSession;
}

}  // namespace

namespace {

// The demo workspace's session plays through the demo's scripts with every request matched:
// each poll takes its eleven records, and the file is used up on the last of them.
TEST(SessionPlayback, TheDemoSessionPlaysThroughTheDemoScripts) {
  TempDir dir;
  ASSERT_TRUE(copyDemoWorkspace());
  const char* source = std::getenv("KARVELO_SOURCE_DIR");
  ASSERT_TRUE(source);
  fs::copy_file(fs::path(source) / "examples" / "demo" / "demo.session", "demo.session");
  SessionTable table;
  ASSERT_EQ(readSession("demo.session", table), SessionRead::Ok);
  EXPECT_EQ(table.skippedLines, 0);
  ASSERT_EQ(table.count % 11, 0) << table.count;
  const int polls = table.count / 11;
  ASSERT_GT(polls, 40);
  const std::string out = runBatch("--choose demo.bin --menu Open --playback demo.session --ticks " +
                                   std::to_string(polls + 1) + " --print-afr 0");
  EXPECT_NE(out.find("tick " + std::to_string(polls - 1) + ": "), std::string::npos) << out;
  EXPECT_EQ(out.find("playback end\ntick " + std::to_string(polls) + ": "), std::string::npos) << out;
  EXPECT_NE(out.find("playback end\ntick " + std::to_string(polls + 1) + ": "), std::string::npos) << out;
  EXPECT_NE(out.find(" link playback\ntick " + std::to_string(polls) + ": "), std::string::npos) << out;
  // Fuel Lo has logged cells: MEAN:WEIGHT in place of "-".
  EXPECT_TRUE(std::regex_search(out, std::regex("\\n(- )*[0-9]+\\.[0-9]{4}:[0-9]+\\.[0-9]{4}"))) << out;
}

}  // namespace
