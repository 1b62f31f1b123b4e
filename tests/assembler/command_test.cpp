// The zendrik command: pairs in one process, -D variables, -s symbols, exit status, usage.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Runs the built zendrik binary as a child process and checks what its caller sees: exit status,
// standard output and the files left behind. Command::zendrik builds a shell line, reads the pipe
// to its end and returns an Outcome; the tests then read stderr.txt, asm.log and the .bin files
// from the same TempDir. Sources must be written before the call, and a second call overwrites
// stderr.txt.
struct Outcome {
  int status = -1;
  std::string out;
};

class Command : public ::testing::Test {
 protected:
  // Runs zendrik with `arguments` in the test's directory; stderr goes to "stderr.txt".
  Outcome zendrik(const std::string& arguments) {
    std::string line = std::string("'") + ZENDRIK_COMMAND + "' " + arguments + " 2>stderr.txt";
    Outcome o;
    std::FILE* pipe = popen(line.c_str(), "r");
    char chunk[256];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) o.out.append(chunk, n);
    int raw = pclose(pipe);
    // A child ended by a signal has no exit status; -1 keeps it apart from the 0, 1 and 2 expected
    // below.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }

  TempDir dir;
};

TEST_F(Command, PairsShareImageAndSymbolsAndPrintAskedSymbols) {
  dir.write("asm.log", "old content\n");
  dir.write("one.asm", "ORG 4\nstart: NOP\nafter:\n");
  dir.write("two.asm", "DW start, after\n");
  Outcome o = zendrik("-s after -s start -s nobody one.asm one.bin two.asm two.bin");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "after=5\nstart=4\nnobody=0\n");
  EXPECT_EQ(dir.read("one.bin"), std::string("\0\0\0\0\0", 5));
  // The second pair's image still holds the first one's NOP at 4.
  EXPECT_EQ(dir.read("two.bin"), std::string("\x04\x00\x05\x00", 4));
  EXPECT_EQ(dir.read("asm.log"), "Assembling: one.asm\nAssembling: two.asm\n");
}

// Fractions are cut, not rounded: 2.9 gives 02 00. Negative values become 16-bit two's complement:
// -0x10 is FFF0H, stored as F0 FF.
TEST_F(Command, DefinitionsAnswerAsVariablesWhateverTheCase) {
  dir.write("p.asm", "DW base, Offset, frac, neg\n");
  Outcome o = zendrik("-D BASE=0x1234 -D offset=-2 -D FRAC=2.9 -D neg=-0x10 p.asm p.bin");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(dir.read("p.bin"), std::string("\x34\x12\xFE\xFF\x02\x00\xF0\xFF", 8));
}

TEST_F(Command, AFreshProcessStartsFromAZeroImage) {
  dir.write("p.asm", "ORG 7F00H\nDB 1, 2, 3, 4\n");
  EXPECT_EQ(zendrik("p.asm p.bin").status, 0);
  std::string bin = dir.read("p.bin");
  ASSERT_EQ(bin.size(), 32516u);
  EXPECT_EQ(bin.substr(0, 32512), std::string(32512, '\0'));
  EXPECT_EQ(bin.substr(32512), "\x01\x02\x03\x04");
}

// The good pair is still assembled after the bad one, but one failure is enough for status 1.
TEST_F(Command, AFailedCallWritesNothingAndExitsOne) {
  dir.write("bad.asm", "VCAL 9\nNOP\n");
  dir.write("good.asm", "NOP\n");
  Outcome o = zendrik("bad.asm bad.bin good.asm good.bin");
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(exists("bad.bin"));
  EXPECT_EQ(dir.read("good.bin"), std::string(1, '\0'));
  EXPECT_EQ(dir.read("stderr.txt"), "bad.asm line 2: error: invalid VCAL\n");
  EXPECT_EQ(zendrik("missing.asm m.bin").status, 1);
}

TEST_F(Command, WrongArgumentsGiveTheUsage) {
  for (const char* arguments : {"", "only.asm", "a b c", "-D X a b", "-D =1 a b", "-D X=abc a b",
                                "-D X=inf a b", "-D X=0x a b", "-q a b", "-s", "a b -s X"}) {
    Outcome o = zendrik(arguments);
    EXPECT_EQ(o.status, 2) << arguments;
    EXPECT_EQ(dir.read("stderr.txt").rfind("usage: zendrik", 0), 0u) << arguments;
  }
}

TEST_F(Command, AsmLogStopsAtSixteenMegabytesWithALastLineSayingItWasCut) {
  // One error line per source line: far more than 16 MB of them over two sources.
  std::string lines;
  for (int i = 0; i < 250000; ++i) lines += "DB 1/0\n";
  dir.write("a.asm", lines);
  dir.write("b.asm", lines);
  zendrik("a.asm a.bin b.asm b.bin");
  const std::string log = dir.read("asm.log");
  const std::string cut = "The log was cut here: it reached 16 MB in this run\n";
  ASSERT_LE(log.size(), 16u * 1024 * 1024);
  EXPECT_GT(log.size(), 16u * 1024 * 1024 - 64);
  // Guards the subtraction below: on a shorter log the unsigned difference would wrap and substr
  // would throw.
  ASSERT_GE(log.size(), cut.size());
  EXPECT_EQ(log.substr(log.size() - cut.size()), cut);
  EXPECT_EQ(log.find(cut), log.size() - cut.size());  // said once, nothing after it
  EXPECT_EQ(log.rfind("Assembling: b.asm\n"), std::string::npos);  // cut in the first source
  const std::string start = "Assembling: a.asm\na.asm line 1: error: division by zero\n";
  EXPECT_EQ(log.compare(0, start.size(), start), 0);
}

}  // namespace
