// karvelo-batch's comparison: the Compare menu through --menu, --print-diff and --print-changes.
#include <gtest/gtest.h>

#include <string>

#include "support/batch_workspace.h"

namespace {

class BatchCompareTest : public BatchWorkspaceTest {
 protected:
  void SetUp() override {
    BatchWorkspaceTest::SetUp();
    if (IsSkipped()) return;
    std::string reference = rom;
    reference[257] = 29;  // Ign Lo [1][0]: 1.25 instead of 0.25
    reference[0x7000] = 1;
    dir.write("ref.bin", reference.substr(0, 0x7001));  // short: padded with zeros
  }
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
