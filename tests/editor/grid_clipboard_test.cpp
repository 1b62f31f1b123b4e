// Copy text of a selection and the paste reader, through the memory clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/edit_history.h"
#include "editor/grid_clipboard.h"
#include "editor/grid_keys.h"
#include "editor/map_editor_fixture.h"

namespace {

class GridClipboardTest : public MapEditorFixture {
 protected:
  // The base SetUp resets the hook values, so the row count is set after it and before the bind
  // that reads it. With 20 rows the last one has index 19.
  void SetUp() override {
    MapEditorFixture::SetUp();
    hooks.loRows = 20;
    bindAndPopulate();
    resumeSnapshots(parts->editor);
  }
  MapView& fuel() { return view(kFuelLo); }
  // Copies through the key handler as Ctrl+C does. The clipboard keeps its old text if the copy
  // writes nothing.
  std::string copied() {
    gridKeyDown(parts->editor, fuel(), kKeyC, true);
    return ui.clipboard;
  }
  void paste(const std::string& text) {
    ui.clipboard = text;
    gridKeyDown(parts->editor, fuel(), kKeyV, true);
  }
};

TEST_F(GridClipboardTest, CopyWritesRowsWithCrLf) {
  fuel().grid[0][0] = 1;
  fuel().grid[1][0] = 2;
  fuel().grid[0][1] = 3;
  fuel().grid[1][1] = 4.5f;
  selectBlock(fuel(), 0, 0, 1, 1);
  EXPECT_EQ(copied(), "1 2\r\n3 4.5\r\n") << "a selection above the last row ends in CR LF";

  std::memset(fuel().selection, 0, sizeof fuel().selection);
  fuel().selection[3][19] = 1;
  fuel().grid[3][19] = -0.25f;
  EXPECT_EQ(copied(), "-0.25") << "the last row adds no CR LF";

  std::memset(fuel().selection, 0, sizeof fuel().selection);
  // The first index is the column, so these are rows 0 and 5 of column 2. The unselected rows 1 to
  // 4 between them must not leave blank lines.
  fuel().selection[2][0] = fuel().selection[2][5] = 1;
  fuel().grid[2][0] = 7;
  fuel().grid[2][5] = 8;
  EXPECT_EQ(copied(), "7\r\n8\r\n") << "rows without values add nothing";
}

TEST_F(GridClipboardTest, CopyOfAWholeGridPastesBackWhole) {
  // The new sizes only take effect through another bind. All 1024 cells are then in use, which
  // makes the text far longer than the small blocks of the other tests.
  hooks.loColumns = 32;
  hooks.loRows = 32;
  bindAndPopulate();
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) fuel().grid[x][y] = -1234.56f + static_cast<float>(x * 32 + y);
  selectBlock(fuel(), 0, 0, 31, 31);
  std::string text = copied();
  EXPECT_GT(text.size(), 2047u);
  MapGrid before;
  std::memcpy(before, fuel().grid, sizeof before);
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) fuel().grid[x][y] = 0;
  paste(text);
  // The text may hold fewer digits than the float, so the values are compared within 0.01.
  for (int x = 0; x < 32; ++x)
    for (int y = 0; y < 32; ++y) ASSERT_NEAR(fuel().grid[x][y], before[x][y], 0.01) << x << "," << y;
}

struct PasteCase {
  const char* text;
  float expect[3];  // the three selected cells [0][0], [1][0], [2][0], before: 9 each
};

// Numbers go to the selected cells in order, and cells beyond the end of the text keep their
// value. In "abc" the first step uses up a and b, the second cell reads 0 at c, and the third
// keeps its 9.
TEST_F(GridClipboardTest, PasteReadsNumbersAndSkipsSeparators) {
  const PasteCase cases[] = {
      {"5", {5, 9, 9}},
      {"1\r\n", {1, 0, 9}},           // the number after the skipped CR is read from "\n": 0
      {"1 2 3", {1, 2, 3}},
      {"-1.5\t2e1 3", {-1.5f, 20, 3}},  // the step passes the whole number, exponent too
      {"", {9, 9, 9}},
      {"abc", {0, 0, 9}},              // no numbers: zeros until the text ends
      {"x12 7", {0, 7, 9}},            // no number read: the step passes what follows in digits
      {"a.5 3", {0, 3, 9}},            // ... and decimal points, then one separator
      {"12.5,7;8", {12.5f, 7, 8}},
      {"+4 .5 -.25", {4, 0.5f, -0.25f}},
  };
  selectBlock(fuel(), 0, 0, 2, 0);
  for (const PasteCase& c : cases) {
    // The 9 tells a cell the paste never reached from one it set to 0.
    for (int x = 0; x < 3; ++x) fuel().grid[x][0] = 9;
    paste(c.text);
    for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(fuel().grid[x][0], c.expect[x]) << '"' << c.text << "\" cell " << x;
  }
}

// The copied text ends in CR LF, which would read as one more 0, as in the "1\r\n" case above. The
// selection has just four cells, so no cell is left to take it.
TEST_F(GridClipboardTest, CopiedBlockPastesBackIntoTheSameCells) {
  fuel().grid[0][0] = 1;
  fuel().grid[1][0] = 2;
  fuel().grid[0][1] = 3;
  fuel().grid[1][1] = 4;
  selectBlock(fuel(), 0, 0, 1, 1);
  std::string text = copied();
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) fuel().grid[x][y] = 0;
  paste(text);
  EXPECT_EQ(fuel().grid[0][0], 1);
  EXPECT_EQ(fuel().grid[1][0], 2);
  EXPECT_EQ(fuel().grid[0][1], 3);
  EXPECT_EQ(fuel().grid[1][1], 4);
}

// After a row's CR is skipped, the next number is read from the LF on, so the step must leave the
// minus sign of "\n-6" in place. It must also pass 1e-05 whole, or the rest of the exponent would
// land in the next cell.
TEST_F(GridClipboardTest, NegativeValuesStartingARowPasteBackWithTheirSign) {
  MapView& ign = view(kIgnLo);
  ign.grid[0][0] = 1.5f;
  ign.grid[0][1] = -6;
  ign.grid[1][1] = -2.25f;
  ign.grid[0][2] = 1e-05f;
  ign.grid[1][2] = -3;
  // With the block below, this makes an uneven selection of five cells: one in row 0 and two in
  // each of rows 1 and 2. Cell [1][0] is not selected, so it takes no number from the paste.
  ign.selection[0][0] = 1;
  selectBlock(ign, 0, 1, 1, 2);
  gridKeyDown(parts->editor, ign, kKeyC, true);
  EXPECT_EQ(ui.clipboard, "1.5\r\n-6 -2.25\r\n1e-05 -3\r\n");
  for (int y = 0; y < 3; ++y) ign.grid[0][y] = ign.grid[1][y] = 0;
  gridKeyDown(parts->editor, ign, kKeyV, true);
  EXPECT_FLOAT_EQ(ign.grid[0][0], 1.5f);
  EXPECT_FLOAT_EQ(ign.grid[0][1], -6);
  EXPECT_FLOAT_EQ(ign.grid[1][1], -2.25f);
  EXPECT_FLOAT_EQ(ign.grid[0][2], 1e-05f);
  EXPECT_FLOAT_EQ(ign.grid[1][2], -3);
}

TEST_F(GridClipboardTest, PasteOfAnEmptyClipboardRecordsNoStep) {
  int count = parts->history.newest;
  paste("");
  EXPECT_EQ(parts->history.newest, count);  // it changed nothing
  EXPECT_FALSE(window.lastGridErase);
}

TEST_F(GridClipboardTest, CAndVWithoutCtrlDoNothing) {
  // A copy would replace this marker with the selected cell's value.
  ui.clipboard = "x";
  fuel().selection[0][0] = 1;
  EXPECT_FALSE(gridKeyDown(parts->editor, fuel(), kKeyC, false));
  EXPECT_FALSE(gridKeyDown(parts->editor, fuel(), kKeyV, false));
  EXPECT_EQ(ui.clipboard, "x");
}

}  // namespace
