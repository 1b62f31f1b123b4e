// The zendrik command: pairs in one process, -D variables, -s symbols, exit status, usage.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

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

}  // namespace
