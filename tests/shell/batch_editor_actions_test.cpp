// karvelo-batch's map-editing actions on a tiny workspace: print, select, tools, keys, clipboard.
#include <gtest/gtest.h>

#include <string>

#include "support/batch_workspace.h"

namespace {

using BatchEditorActionsTest = BatchWorkspaceTest;

// Tab 2 holds three columns by two rows, and the first run pins its starting values for the runs
// after it. --select takes the tab, then column and row of one corner, then of the other. Actions
// run left to right, so a print on each side of a key shows what that key did.
TEST_F(BatchEditorActionsTest, PrintSelectToolAndUndo) {
  std::string out;
  ASSERT_EQ(run("--print-table 2", out), 0);
  EXPECT_EQ(out, "0 0.25 0.5\n0.75 1 1.25\n");
  ASSERT_EQ(run("--select 2 1 0 2 1 --tool add 0.5 --print-table 2 --key ctrl+z --print-table 2", out), 0);
  EXPECT_EQ(out, "0 0.75 1\n0.75 1.5 1.75\n0 0.25 0.5\n0.75 1 1.25\n");
  // Multiplying the 0 in cell [0][0] leaves 0, so the 4.75 comes from the two keys alone.
  ASSERT_EQ(run("--select 2 0 0 0 0 --tool multiply 110 --key pageup --key minus --print-table 2", out), 0);
  EXPECT_EQ(out, "4.75 0.25 0.5\n0.75 1 1.25\n");
  ASSERT_EQ(run("--select 2 0 1 1 1 --key plus --print-table 7", out), 0);
  EXPECT_EQ(out, "0 0 0\n0 0 0\n") << "tab 7 is the EBC Map";
}

TEST_F(BatchEditorActionsTest, CopyShowsCrLfAndPasteReadsItBack) {
  std::string out;
  ASSERT_EQ(run("--select 2 0 0 1 0 --key ctrl+c --print-clipboard --select 2 1 1 2 1 --key ctrl+v "
                "--print-table 2",
                out),
            0);
  // The clipboard print spells CR and LF as visible characters, then ends its own line. Pasted at
  // column 1 of row 1, the two values replace 1 and 1.25 and leave the 0.75 before them.
  EXPECT_EQ(out, "0 0.25\\r\\n\n0 0.25 0.5\n0.75 0 0.25\n");
}

TEST_F(BatchEditorActionsTest, ToolsOnATabWithoutAMapDoNothing) {
  std::string out;
  ASSERT_EQ(run("--select 2 0 0 2 1 --select 4 0 0 0 0", out), 1) << "tab 4 shows no map";
  ASSERT_EQ(run("--select 2 0 0 2 1 --select 2 0 0 3 0", out), 1) << "column 3 is past the map";
}

TEST_F(BatchEditorActionsTest, KeysWalkTheCurrentCellAndExtendTheSelection) {
  std::string out;
  // A plain move collapses the selection to the cell reached, while shift holds the current cell
  // and moves the opposite corner: from [1][1] it goes to column 2, stays there, then rises to row
  // 0.
  ASSERT_EQ(run("--select 2 2 1 0 0 --print-selection --key left --print-selection --key shift+right "
                "--key shift+right --key shift+up --print-selection --key home --print-selection "
                "--key end --key shift+left --print-selection --key ctrl+home --key shift+down "
                "--print-selection --key ctrl+end --key down --key right --print-selection",
                out),
            0);
  EXPECT_EQ(out,
            "selection 0 0 2 1 current 2 1\n"  // the drag began at [2][1]
            "selection 1 1 1 1 current 1 1\n"
            "selection 1 0 2 1 current 1 1\n"  // the corner stops at the last column
            "selection 0 1 0 1 current 0 1\n"
            "selection 1 1 2 1 current 2 1\n"
            "selection 0 0 0 1 current 0 0\n"
            "selection 2 1 2 1 current 2 1\n");  // never past the bound area
}

TEST_F(BatchEditorActionsTest, TypingSetsTheSelectionAndUndoesInOneStep) {
  std::string out;
  // The refused entries must record no undo step, since one ctrl+z after them takes back -2.5 in
  // both cells. Two plus keys and one minus then leave each cell 0.25 higher.
  ASSERT_EQ(run("--select 2 0 0 1 0 --type -2.5 --print-table 2 --type 1x --type . --print-table 2 "
                "--key ctrl+z --print-table 2 --key main+plus --key main+plus --key main+minus "
                "--print-table 2",
                out),
            0);
  EXPECT_EQ(out,
            "-2.5 -2.5 0.5\n0.75 1 1.25\n"
            "type: not a number: 1x\n"
            "type: not a number: .\n"
            "-2.5 -2.5 0.5\n0.75 1 1.25\n"
            "0 0.25 0.5\n0.75 1 1.25\n"
            "0.25 0.5 0.5\n0.75 1 1.25\n");
}

TEST_F(BatchEditorActionsTest, PrintCellShowsWhatASaveStores) {
  std::string out;
  // Ign Lo [1][1] holds byte 28 (1.00) at 0x100 + 3 + 1; -7.3 is stored as -6, byte 0.
  ASSERT_EQ(run("--select 2 1 1 1 1 --print-cell 1 1 --type -7.3 --print-cell 1 1 --type 12.6 "
                "--print-cell 1 1 --print-cell 3 0 --print-cell 0 2",
                out),
            0);
  // The map keeps the typed float, while the byte counts steps of 0.25 up from -6: 12.6 lies 74.4
  // steps up, is stored as 74 (4A) and reads back as 12.5.
  EXPECT_EQ(out,
            "cell 1 1 value 1 stored 1 address 0104 byte 1C\n"
            "cell 1 1 value -7.30000019 stored -6 address 0104 byte 00\n"
            "cell 1 1 value 12.6000004 stored 12.5 address 0104 byte 4A\n"
            "cell 3 0 unbound\n"
            "cell 0 2 unbound\n");
  EXPECT_EQ(run("--select 4 0 0 0 0 --print-cell 0 0", out), 1) << "a script page has no cells";
}

TEST_F(BatchEditorActionsTest, BadArgumentsStopBeforeAnythingRuns) {
  std::string out;
  for (const char* args : {"--print-table 9", "--select 9 0 0 0 0", "--tool spin 3", "--tool taper 50 2 100 1",
                           "--key f1", "--tool taper 50 1 100", "--key shift+home", "--print-cell 1 x",
                           "--print-cell 1"}) {
    // Status 2 refuses the whole command line, where an action that fails on the workspace gives
    // 1.
    EXPECT_EQ(run(args, out), 2) << args;
    EXPECT_EQ(out, "") << args;
  }
}

}  // namespace
