// The four add keys of a grid: their steps, their snapshot, and the unselected cells.
#include <gtest/gtest.h>

#include "editor/edit_history.h"
#include "editor/grid_keys.h"
#include "editor/map_editor_fixture.h"

namespace {

class GridKeysTest : public MapEditorFixture {
 protected:
  // The history checks below need snapshots switched on. SetUp itself must leave the newest step
  // at 0, which two of the tests compare with directly.
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();
    resumeSnapshots(parts->editor);
  }
};

TEST_F(GridKeysTest, AddKeysStepTheSelectedCellsAfterASnapshot) {
  struct Case {
    int key;
    float step;
  } cases[] = {{kKeyPadPlus, 0.25f}, {kKeyPadMinus, -0.25f}, {kKeyPageUp, 5}, {kKeyPageDown, -5}};
  MapView& ign = view(kIgnLo);
  ign.selection[1][2] = 1;
  // Each pass puts both cells back to 10 by writing the grid directly, which records nothing. The
  // count is read again each time, so every key must add exactly one step of its own.
  for (const Case& c : cases) {
    ign.grid[1][2] = 10;
    ign.grid[1][3] = 10;
    int count = parts->history.newest;
    EXPECT_TRUE(gridKeyDown(parts->editor, ign, c.key, false));
    EXPECT_FLOAT_EQ(ign.grid[1][2], 10 + c.step) << c.key;
    EXPECT_FLOAT_EQ(ign.grid[1][3], 10) << "unselected cells stay";
    EXPECT_EQ(parts->history.newest, count + 1) << c.key;
    EXPECT_FALSE(window.lastGridErase) << "the key's own repaint comes last and does not erase";
  }
}

// The key still counts as handled and returns true, though no cell changes and no step is
// recorded.
TEST_F(GridKeysTest, PlusWithNothingSelectedRecordsNoStep) {
  MapView& fuel = view(kFuelLo);
  MapGrid before;
  // The grid is 32 by 32 floats in one block, so 1024 values cover it.
  std::copy(&fuel.grid[0][0], &fuel.grid[0][0] + 1024, &before[0][0]);
  EXPECT_TRUE(gridKeyDown(parts->editor, fuel, kKeyPadPlus, false));
  EXPECT_TRUE(std::equal(&fuel.grid[0][0], &fuel.grid[0][0] + 1024, &before[0][0]));
  EXPECT_EQ(parts->history.newest, 0);  // it changed nothing
}

TEST_F(GridKeysTest, KeyEditMarksTheDocumentEditedAndUndoes) {
  MapView& fuel = view(kFuelLo);
  fuel.selection[0][0] = 1;
  // This value is written after SetUp, so undo can only bring back 3 if the key takes its snapshot
  // before adding: 3 + 5 = 8, then back to 3.
  fuel.grid[0][0] = 3;
  parts->document.saved = true;
  gridKeyDown(parts->editor, fuel, kKeyPageUp, false);
  EXPECT_FALSE(parts->document.saved);
  EXPECT_FLOAT_EQ(fuel.grid[0][0], 8);
  stepBack(parts->editor);
  EXPECT_FLOAT_EQ(fuel.grid[0][0], 3);
}

// Ctrl+Z is refused here too, so undo has to be handled outside the grid's key handler.
TEST_F(GridKeysTest, OtherKeysDoNothing) {
  EXPECT_FALSE(gridKeyDown(parts->editor, view(kFuelLo), 'A', false));
  EXPECT_FALSE(gridKeyDown(parts->editor, view(kFuelLo), kKeyZ, true));
  EXPECT_EQ(parts->history.newest, 0);
}

}  // namespace
