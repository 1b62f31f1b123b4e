// karvelo-batch's comparison: the Compare menu through --menu, --print-diff and --print-changes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

// Ign Lo is 3 columns by 2 rows at 0x100 with the bytes 24 .. 29 (0, 0.25, ... 1.25); Fuel Lo
// lies at 0x200 with its multipliers after the cells.
const char kScripts[] =
    "num getlofuelx() { return 3; }\n"
    "num getlofuely() { return 2; }\n"
    "num getloign() { return 256; }\n"
    "num getlofuel() { return 512; }\n"
    "num getmapscl() { return 1024; }\n"
    "num getlorpm() { return 1040; }\n";

class BatchCompareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("KARVELO_BIN_DIR");
    std::filesystem::path programs =
        bin ? std::filesystem::path(bin) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    batch = (programs / "karvelo-batch").string();
    if (!std::filesystem::exists(batch)) GTEST_SKIP() << batch << " not built";
    dir.write("autoexec.txt", kScripts);
    std::string rom(32768, '\0');
    for (int i = 0; i < 6; ++i) rom[256 + i] = static_cast<char>(24 + i);
    dir.write("rom.bin", rom);
    std::string reference = rom;
    reference[257] = 29;  // Ign Lo [1][0]: 1.25 instead of 0.25
    reference[0x7000] = 1;
    dir.write("ref.bin", reference.substr(0, 0x7001));  // short: padded with zeros
  }
  // Lines printed, message boxes ("caption<TAB>text") left out unless `boxes`.
  int run(const std::string& args, std::string& out, bool boxes = false) {
    const std::string command = batch + " --choose rom.bin --menu Open " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    out.clear();
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
      if (boxes || !std::strchr(buffer, '\t')) out += buffer;
    return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
  }
  TempDir dir;
  std::string batch;
};

TEST_F(BatchCompareTest, PrintsTheDifferenceAndTheChangedRuns) {
  std::string out;
  ASSERT_EQ(run("--choose ref.bin --menu 'Compare with...' --print-diff 2 --print-changes", out), 0);
  // Fuel Lo's zero multipliers are saved as 1 (the smallest multiplier), so they change too.
  EXPECT_EQ(out, "0 -1 0\n0 0 0\n0101 0101 1 Ign Lo\n0206 0208 3 Fuel Lo\n7000 7000 1 -\n");
}

TEST_F(BatchCompareTest, CopyStopAndTheBoxWithoutAReference) {
  std::string out;
  ASSERT_EQ(run("--choose ref.bin --menu 'Compare with...' --select 2 1 0 1 0 "
                "--menu 'Copy selection from reference' --print-table 2 --print-diff 2 "
                "--menu 'Stop comparing' --menu 'List changed bytes'",
                out, true),
            0);
  EXPECT_NE(out.find("0 1.25 0.5\n0.75 1 1.25\n0 0 0\n0 0 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Error\tNo reference ROM is loaded\n"), std::string::npos) << out;
}

TEST_F(BatchCompareTest, DiffAndChangesWithoutAReferenceExitWith2) {
  std::string out;
  EXPECT_EQ(run("--print-diff 0", out), 2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(run("--print-changes", out), 2);
  EXPECT_EQ(run("--print-diff 5", out), 2);  // refused before anything starts
}

}  // namespace
