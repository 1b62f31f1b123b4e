// Undo and redo: cursor walks, the 60-snapshot limit, suspension, restore of grids and items.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "rom/rom_document.h"
#include "script/script_items.h"
#include "shell/page_registry.h"
#include "support/document_fixture.h"

namespace {

class HistoryTest : public DocumentFixture {
 protected:
  float& cell() { return app->views[kFuelLo].grid[0][0]; }
  // An edit that records a snapshot first: the state before it is what undo brings back.
  void edit(float value) {
    takeSnapshot(*app);
    cell() = value;
  }
};

// Edits set the cell to 1, 2, 3, ... in turn; the walk is a string of 'z' (Ctrl+Z) and 'y'
// (Ctrl+Y); `cells` is the cell after each key, `cursor` the final cursor.
struct WalkCase {
  const char* name;
  int edits;
  const char* walk;
  std::vector<float> cells;
  int cursor;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class CursorWalks : public HistoryTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(CursorWalks, KeysStepThroughSnapshots) {
  const WalkCase& c = GetParam();
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  for (int i = 1; i <= c.edits; ++i) edit(static_cast<float>(i));
  std::vector<float> seen;
  for (const char* k = c.walk; *k; ++k) {
    if (*k == 'z') stepBack(*app);
    else stepForward(*app);
    seen.push_back(cell());
  }
  EXPECT_EQ(seen, c.cells);
  EXPECT_EQ(app->history.cursor, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CursorWalks,
    ::testing::Values(
        // One edit: undo returns to the state before it, and again to the same state.
        WalkCase{"OneEditUndoTwice", 1, "zz", {0, 0}, 0},
        // Two edits: the first undo skips to the state before the first edit; redo gives
        // the state before the second; the state after the second is gone.
        WalkCase{"TwoEditsUndoRedo", 2, "zyy", {0, 1, 1}, 0},
        WalkCase{"RedoRightAfterEditDoesNothing", 2, "y", {2}, 0},
        WalkCase{"NoEditsNothingToUndo", 0, "zy", {0, 0}, 0},
        WalkCase{"ThreeEditsWalk", 3, "zzzyyy", {1, 0, 0, 1, 2, 2}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, SnapshotAfterStepBackIsInsertedAtTheCursor) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  edit(1);
  edit(2);
  edit(3);     // snapshots: 2 (pos 0), 1, 0
  stepBack(*app);  // cursor 1: cell 1
  ASSERT_EQ(cell(), 1);
  edit(7);     // snapshot of 1 inserted at the cursor; older ones move up
  EXPECT_EQ(app->history.count, 4);
  EXPECT_EQ(app->history.cursor, 1);
  stepForward(*app);
  EXPECT_EQ(cell(), 2);  // the newer snapshot below the cursor stayed where it was
  stepBack(*app);
  stepBack(*app);
  EXPECT_EQ(cell(), 1);
  stepBack(*app);
  EXPECT_EQ(cell(), 0);
}

TEST_F(HistoryTest, SixtyOneEditsDropTheOldestState) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  for (int i = 1; i <= 61; ++i) edit(static_cast<float>(i));
  EXPECT_EQ(app->history.count, 60);
  for (int i = 0; i < 70; ++i) stepBack(*app);
  EXPECT_EQ(cell(), 1);  // the state before the second edit; before the first is gone
  EXPECT_EQ(app->history.cursor, 59);
  for (int i = 0; i < 70; ++i) stepForward(*app);
  EXPECT_EQ(cell(), 60);
}

TEST_F(HistoryTest, ClosedDocumentRecordsNothingUntilAKeyResumes) {
  startWorkspace();
  takeSnapshot(*app);  // program start: suspended
  EXPECT_EQ(app->history.count, 0);
  ASSERT_TRUE(openDemo());
  edit(5);
  closeDocument(*app);
  takeSnapshot(*app);
  EXPECT_EQ(app->history.count, 1);
  stepForward(*app);  // changes nothing, but resumes snapshots
  takeSnapshot(*app);
  EXPECT_EQ(app->history.count, 2);
}

TEST_F(HistoryTest, UndoRightAfterOpeningASecondRomChangesNothing) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  edit(111);
  edit(222);
  std::string other = demoImage();
  other[0x4000] = 7;  // Fuel Lo [0][0] of the second ROM differs
  writeFile("b.bin", other);
  ui.queueAnswer(platform::Answer::No);
  ASSERT_TRUE(openFile("b.bin"));
  EXPECT_EQ(app->history.count, 0);
  EXPECT_EQ(app->history.cursor, 0);
  MapGrid before;
  std::memcpy(before, app->views[kFuelLo].grid, sizeof before);
  stepBack(*app);
  EXPECT_EQ(std::memcmp(before, app->views[kFuelLo].grid, sizeof before), 0);
  // Still the second ROM's map: cell byte 7 times its column's multiplier, over 4.
  float multiplier = app->document.pool.bytes[0x4000 + 256];
  EXPECT_FLOAT_EQ(app->views[kFuelLo].grid[0][0], 7 * multiplier * 0.25f);
}

TEST_F(HistoryTest, RestoreSetsItemsFromTheirValuesWithSnapshotsSuspended) {
  startWorkspace(R"(
num edit = 0; num check = 0; num combo = 0; num bar = 0; num label = 0;
void makeItems() {
  edit = CreateEdit(0, 0, 50, 20, 4, "", "");
  check = CreateCheck(0, 30, 50, 20, 4, "", "Cut");
  combo = CreateCombo(0, 60, 50, 90, 4, "", "");
  bar = CreateHScroll(0, 90, 90, 16, 5, "", "");
  label = CreateStatic(0, 120, 50, 20, 6, "", "Label");
  SetItemEx(bar, 0, 0, 100);
}
)");
  ASSERT_TRUE(openDemo());
  call("makeItems");
  ASSERT_EQ(app->items.count, 5);
  setItemFromText(*app, 0, "12.5");
  setItemFromText(*app, 1, "1");
  setItemFromText(*app, 2, "a");
  setItemFromText(*app, 2, "b");
  setItemFromText(*app, 2, "c");
  controls.setSelection(app->items.items[2].window, 2);
  setItemFromText(*app, 3, "40");
  takeSnapshot(*app);
  setItemFromText(*app, 0, "99");
  setItemFromText(*app, 1, "0");
  setItemFromText(*app, 3, "70");
  int countBefore = app->history.count;
  stepBack(*app);
  EXPECT_EQ(itemValue(*app, 0), 12.5);
  EXPECT_EQ(itemValue(*app, 1), 1);
  EXPECT_EQ(itemValue(*app, 3), 40);
  // A combo box gets its stored selection appended as a new entry.
  auto* combo = controls.find(app->items.items[2].window);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->entries, (std::vector<std::string>{"a", "b", "c", "2"}));
  EXPECT_EQ(itemValue(*app, 4), -1);
  EXPECT_EQ(app->history.count, countBefore);  // the restore recorded nothing
}

TEST_F(HistoryTest, ItemsCreatedAfterASnapshotKeepTheirValueOnRestore) {
  startWorkspace(R"(
void makeEdit() { CreateEdit(0, 0, 50, 20, 4, "", ""); }
)");
  ASSERT_TRUE(openDemo());
  takeSnapshot(*app);
  call("makeEdit");
  setItemFromText(*app, 0, "Ready");
  stepBack(*app);
  char text[32];
  controls.text(app->items.items[0].window, text, sizeof text);
  EXPECT_STREQ(text, "Ready");
}

TEST_F(HistoryTest, WithoutControlsStepBackStillRestoresAllFiveGrids) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  MapGrid before[kMapViewCount];
  for (int t = 0; t < kMapViewCount; ++t) std::memcpy(before[t], app->views[t].grid, sizeof(MapGrid));
  takeSnapshot(*app);
  for (int t = 0; t < kMapViewCount; ++t) app->views[t].grid[t][t] += 3;
  int repaints = window.mainRepaints;
  stepBack(*app);
  for (int t = 0; t < kMapViewCount; ++t)
    EXPECT_EQ(std::memcmp(before[t], app->views[t].grid, sizeof(MapGrid)), 0) << "view " << t;
  EXPECT_EQ(window.mainRepaints, repaints + 1);
  EXPECT_FALSE(window.lastMainErase);
}

TEST_F(HistoryTest, SnapshotsAndRestoresClearTheSavedFlag) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  ASSERT_TRUE(saveDocument(*app));
  userEdit();
  EXPECT_FALSE(app->document.saved);
  ASSERT_TRUE(saveDocument(*app));
  stepBack(*app);  // the grids no longer match the file
  EXPECT_FALSE(app->document.saved);
}

TEST_F(HistoryTest, CtrlKeysReachTheHistoryAndOtherKeysThePage) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  float original = cell();
  app->views[kFuelLo].selection[0][0] = 1;
  routeKeyDown(*app, 0x6B, false);  // keypad + on the Fuel Lo page
  EXPECT_FLOAT_EQ(cell(), original + 0.25f);
  routeKeyDown(*app, 'Z', true);
  EXPECT_EQ(cell(), original);
  routeKeyDown(*app, 'Y', true);  // at the newest snapshot: nothing
  EXPECT_EQ(cell(), original);
  routeKeyDown(*app, 'Z', false);  // without Ctrl it is the page's key
  EXPECT_EQ(cell(), original);
}

}  // namespace
