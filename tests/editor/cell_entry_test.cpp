// Typing a value into the current cell: which keys open the entry, Enter with a number and
// with other text, Escape, the one snapshot and the saved flag.
#include <gtest/gtest.h>

#include "editor/cell_entry.h"
#include "editor/edit_history.h"
#include "editor/grid_cursor.h"
#include "editor/grid_keys.h"
#include "editor/map_editor_fixture.h"

namespace {

// Drives the cell entry through the grid's key handler, as typing would, on the low ignition map.
// A key opens the entry, text is put into it, and Enter or Escape ends it. While it is open the
// grid's other keys are refused, so a test must close one entry before opening the next. Only a
// commit with a valid number may touch the grid, the history and the saved flag.
class CellEntryTest : public MapEditorFixture {
 protected:
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();
    // Snapshots start suspended; without this call the edit would record nothing and could not be
    // undone.
    resumeSnapshots(parts->editor);
    // Fills the bound 12 x 10 area with 1, so an untouched cell is easy to tell from an edited
    // one.
    for (int x = 0; x < 12; ++x)
      for (int y = 0; y < 10; ++y) ign().grid[x][y] = 1;
  }
  MapView& ign() { return view(kIgnLo); }
  bool key(int k) { return gridKeyDown(parts->editor, ign(), k, false); }
  // Opens with the first character's key, types the rest as the entry's own text.
  void type(int openingKey, const char* text) {
    ASSERT_TRUE(key(openingKey));
    // Replaces the whole text, opening character included: type('1', "12.75") gives 12.75, not
    // 112.75. A failed assertion above leaves only this helper, not the calling test.
    setCellEntryText(parts->editor, ign(), text);
  }
};

TEST_F(CellEntryTest, DigitsPointAndMinusOpenTheEntryHoldingThatCharacter) {
  struct Case {
    int key;
    const char* text;
  } cases[] = {{'7', "7"}, {kKeyPad0 + 3, "3"}, {kKeyPadDecimal, "."}, {kKeyMainPeriod, "."}};
  // Each round cancels its entry, since an open one would refuse the next opening key.
  for (const Case& c : cases) {
    ASSERT_TRUE(key(c.key)) << c.key;
    EXPECT_TRUE(ign().entry.open);
    EXPECT_STREQ(ign().entry.text, c.text);
    cancelCellEntry(parts->editor, ign());
  }
  // A "-" opens it too (the main keyboard's minus key is the add step: "-" is typed in it).
  EXPECT_TRUE(beginCellEntry(parts->editor, ign(), '-'));
  EXPECT_STREQ(ign().entry.text, "-");
  cancelCellEntry(parts->editor, ign());
  EXPECT_FALSE(key('A'));
  EXPECT_FALSE(gridKeyDown(parts->editor, ign(), '5', GridKeyModifiers{true, false})) << "Ctrl+5";
  EXPECT_FALSE(ign().entry.open);
  ign().viewMode = kMode2D;
  EXPECT_FALSE(key('5')) << "the plot takes no typing";
}

TEST_F(CellEntryTest, EnterSetsEverySelectedCellAsOneUndoableEdit) {
  selectBlock(ign(), 1, 1, 2, 2);
  // Set by hand so that the commit has a flag to clear.
  parts->document.saved = true;
  const int snapshots = parts->history.newest;
  type('1', "12.75");
  EXPECT_TRUE(key(kKeyEnter));
  for (int x = 1; x <= 2; ++x)
    for (int y = 1; y <= 2; ++y) EXPECT_FLOAT_EQ(ign().grid[x][y], 12.75f);
  EXPECT_FLOAT_EQ(ign().grid[3][1], 1) << "unselected cells stay";
  EXPECT_FALSE(ign().entry.open);
  // Four cells change but one snapshot is taken, so the single step back below restores the whole
  // block.
  EXPECT_EQ(parts->history.newest, snapshots + 1);
  EXPECT_FALSE(parts->document.saved) << "a user's edit";
  stepBack(parts->editor);
  EXPECT_FLOAT_EQ(ign().grid[1][1], 1);
  EXPECT_FLOAT_EQ(ign().grid[2][2], 1);
}

TEST_F(CellEntryTest, ThePasteReadersNumbersWithAPointWhateverTheLocale) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {{"-2.5", -2.5f}, {" 4 ", 4}, {".5", 0.5f}, {"1e2", 100}, {"+3", 3}, {"-0", 0}};
  // With no cell selected, a commit writes to the current cell alone.
  setCurrentCell(ign(), 4, 4);
  for (const Case& c : cases) {
    ASSERT_TRUE(beginCellEntry(parts->editor, ign(), '0'));
    setCellEntryText(parts->editor, ign(), c.text);
    EXPECT_TRUE(commitCellEntry(parts->editor, ign())) << c.text;
    EXPECT_FLOAT_EQ(ign().grid[4][4], c.value) << c.text << ", nothing selected: the current cell";
  }
}

TEST_F(CellEntryTest, TextThatIsNoNumberChangesNothingAndStaysOpenMarked) {
  selectBlock(ign(), 0, 0, 0, 0);
  const int snapshots = parts->history.newest;
  // The whole text must be a number: "12a", "1,5" and "1 2" begin with one and are still refused.
  for (const char* text : {"-", ".", "1,5", "12a", "1 2", "e5", "--1"}) {
    type('1', text);
    EXPECT_TRUE(key(kKeyEnter)) << text;
    EXPECT_TRUE(ign().entry.open) << text;
    EXPECT_TRUE(ign().entry.invalid) << text;
    EXPECT_FLOAT_EQ(ign().grid[0][0], 1) << text;
    // Editing clears the mark; Escape closes without a change.
    setCellEntryText(parts->editor, ign(), "9");
    EXPECT_FALSE(ign().entry.invalid);
    // The text is now a valid 9, so the unchanged cell shows that Escape discards it rather than
    // committing.
    EXPECT_TRUE(key(kKeyEscape));
    EXPECT_FALSE(ign().entry.open);
    EXPECT_FLOAT_EQ(ign().grid[0][0], 1);
  }
  EXPECT_EQ(parts->history.newest, snapshots) << "nothing recorded";
}

TEST_F(CellEntryTest, TheOpenEntryTakesEveryKeyButEnterAndEscape) {
  selectBlock(ign(), 0, 0, 0, 0);
  setCurrentCell(ign(), 0, 0);
  type('5', "5");
  // False means the grid did not act on the key. Plus would otherwise change the selected cell,
  // and Right would move the current cell off column 0.
  for (int k : {int{kKeyPadPlus}, int{kKeyPageUp}, int{kKeyRight}, int{'6'}, int{kKeyMainMinus}})
    EXPECT_FALSE(key(k)) << k;
  EXPECT_FLOAT_EQ(ign().grid[0][0], 1);
  EXPECT_EQ(ign().currentX, 0);
  EXPECT_STREQ(ign().entry.text, "5");
  key(kKeyEnter);
  EXPECT_FLOAT_EQ(ign().grid[0][0], 5);
}

}  // namespace
