// The "Correct" tool on a selection from the live-data log: clamp, minimum weight, one undoable
// step.
#include <gtest/gtest.h>

#include "editor/edit_history.h"
#include "editor/fuel_correction.h"
#include "editor/map_editor_fixture.h"
#include "livedata/afr_log.h"
#include "shell/table_tools_commands.h"

namespace {

// Readies a bound and filled map editor whose history is running, so that a correction can be
// counted, undone and redone. No file is opened here: the document is marked open by hand.
class CorrectToolTest : public MapEditorFixture {
 protected:
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();
    parts->document.open = true;
    resumeSnapshots(parts->editor);
    startHistory(parts->editor);
  }
};

TEST_F(CorrectToolTest, CorrectsSelectedCellsWithEnoughWeightAsOneUndoableStep) {
  MapView& fuel = view(kFuelLo);
  // Written straight into the grid after the history has started. Undo must still return to 20, so
  // the step has to hold the cells as they were just before the correction.
  for (int x = 0; x < 4; ++x) fuel.grid[x][1] = 20;
  AfrLog log;
  for (int i = 0; i < 3; ++i) {
    addAfrSample(log, 0, 0, 1, 0, 0, fuel.columns, fuel.rows, 15.435f);  // 5 % lean
    addAfrSample(log, 0, 1, 1, 0, 0, fuel.columns, fuel.rows, 30.0f);    // far lean: clamped
    addAfrSample(log, 0, 3, 1, 0, 0, fuel.columns, fuel.rows, 10.0f);    // outside the selection
  }
  // This cell differs from its neighbours only in weight: 1 is below the minimum of 2, so it stays
  // at 20, though its rich ratio would otherwise lower it.
  addAfrSample(log, 0, 2, 1, 0, 0, fuel.columns, fuel.rows, 10.0f);  // weight 1: too little
  selectBlock(fuel, 0, 1, 2, 1);
  const int before = undoableSteps(parts->editor);
  LoggedRatios logged;
  readLoggedRatios(log, fuel, logged);
  // Target 14.7, at most 10 percent change, minimum weight 2: 15.435 / 14.7 is 1.05 and passes
  // whole, while 30 / 14.7 is about 2.04 and is cut to 1.1.
  ASSERT_TRUE(correctSelection(parts->editor, fuel, logged, Correction{14.7, 10, 2}));
  EXPECT_FLOAT_EQ(fuel.grid[0][1], 20 * static_cast<float>(15.435f / 14.7));
  EXPECT_FLOAT_EQ(fuel.grid[1][1], 20 * 1.1f);
  EXPECT_FLOAT_EQ(fuel.grid[2][1], 20);
  EXPECT_FLOAT_EQ(fuel.grid[3][1], 20);
  EXPECT_EQ(undoableSteps(parts->editor), before + 1);
  stepBack(parts->editor);
  for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(fuel.grid[x][1], 20) << x;
  stepForward(parts->editor);
  EXPECT_FLOAT_EQ(fuel.grid[1][1], 20 * 1.1f);
  // Ignition maps have no logged ratio: left alone, no step.
  selectBlock(view(kIgnLo), 0, 0, 1, 1);
  // The same LoggedRatios is filled again for the ignition map, so the fuel map's ratios are not
  // what the next call is given.
  readLoggedRatios(log, view(kIgnLo), logged);
  EXPECT_FALSE(correctSelection(parts->editor, view(kIgnLo), logged, Correction{}));
  EXPECT_EQ(undoableSteps(parts->editor), before + 1);
}

}  // namespace
