// Undo and redo: one step per edit, walks that come back byte for byte, gestures as one step,
// edits that change nothing, the 60-step limit, restores that run no handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bindings/script_items.h"
#include "editor/edit_history.h"
#include "editor/grid_clipboard.h"
#include "editor/grid_keys.h"
#include "editor/map_selection.h"
#include "editor/plot_frame.h"
#include "editor/plot_mouse.h"
#include "editor/table_tools.h"
#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/page_registry.h"
#include "shell/script_item_input.h"
#include "shell/view_modes.h"
#include "support/document_fixture.h"

namespace {

// Everything a step keeps, as the user sees it and as the ROM holds it.
struct State {
  std::vector<float> grids;
  std::vector<double> items;
  std::string image;
  bool operator==(const State& other) const {
    // Bit for bit; an empty list has no data to compare (memcmp may not be given null).
    return grids.size() == other.grids.size() &&
           (grids.empty() ||
            std::memcmp(grids.data(), other.grids.data(), grids.size() * sizeof(float)) == 0) &&
           items.size() == other.items.size() &&
           (items.empty() ||
            std::memcmp(items.data(), other.items.data(), items.size() * sizeof(double)) == 0) &&
           image == other.image;
  }
};

// A "Rev Limits" page: a bar from 6000 to 8000 whose handler writes its position as a word,
// a button whose handler changes bytes and maps through natives only, a combo box, an edit box.
constexpr const char* kPage = R"(
num apply = 0; num bar = 0; num mode = 0; num limit = 0; num handled = 0;
void makePage() {
  apply = CreateBtn(10, 10, 80, 24, 4, "OnApply", "Apply");
  mode = CreateCombo(10, 40, 80, 90, 4, "OnMode", "");
  SetItem(mode, "soft");
  SetItem(mode, "hard");
  SetItem(mode, "off");
  limit = CreateEdit(10, 70, 80, 20, 5, "", "");
  bar = CreateHScroll(10, 100, 200, 16, 5, "OnBar", "");
  SetItemEx(bar, 0, 6000, 8000);
  SetItemEx(bar, 1, 7100);
  writeword(0x7100, 7100);
}
void OnApply() {
  handled++;
  writebyte(0x7000, readbyte(0x7000) + 3);
  SetIgnitionRetard(2);
  settablevalue(1, 2, 3, 444);
  SetItem(limit, "12.5");
}
void OnMode() { handled++; writebyte(0x7001, GetItem(mode)); }
void OnBar() { handled++; writeword(0x7100, GetItem(bar)); }
void drift() { writebyte(0x7002, readbyte(0x7002) + 1); }
)";

class HistoryTest : public DocumentFixture {
 protected:
  void startPage() {
    startWorkspace(kPage);
    ASSERT_TRUE(openDemo());
    call("makePage");
    ASSERT_EQ(app->items.count, 4);
  }
  int item(const char* name) { return static_cast<int>(variable(name)); }
  float& cell() { return app->views[kFuelLo].grid[0][0]; }
  // An edit of one cell, as one step.
  void edit(float value) {
    EditStep step(app->editor);
    cell() = value;
  }
  State state() {
    State s;
    for (const MapView& v : app->views)
      s.grids.insert(s.grids.end(), &v.grid[0][0], &v.grid[0][0] + kGridSize * kGridSize);
    for (int j = 0; j < app->items.count; ++j) s.items.push_back(itemValue(app->bindings, j));
    s.image.assign(reinterpret_cast<const char*>(app->document.pool.bytes), kRomSize);
    return s;
  }
  void scroll(int action, int position = 0) { scrollItem(*app, item("bar"), action, position); }
  // A drag of Ign Lo's point [c][r] in the 2D plot by `dy` pixels, over three moves.
  void dragPoint(int c, int r, int dy) {
    MapView& view = app->views[kIgnLo];
    view.viewMode = kMode2D;
    view.clientWidth = 1000;
    view.clientHeight = 630;
    PlotFrame frame;
    ASSERT_TRUE(plotFrameOf(view, frame));
    int xs[kGridSize];
    ASSERT_GT(plotRowColumns(app->editor, view, frame, xs), r);
    const int x = xs[r], y = plotValueY(frame, view.grid[c][r]);
    plotMouseDown(app->editor, view, x, y, false);
    ASSERT_EQ(view.selection[c][r], 1) << "the press hit the point";
    for (int k = 1; k <= 3; ++k) plotMouseMove(app->editor, view, x, y + dy * k / 3);
    plotMouseUp(app->editor, view, x, y + dy, false);
  }
};

// Edits set the cell to 1, 2, 3, ... in turn; the walk is a string of 'z' (Ctrl+Z) and 'y'
// (Ctrl+Y); `cells` is the cell after each key.
struct WalkCase {
  const char* name;
  int edits;
  const char* walk;
  std::vector<float> cells;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class CursorWalks : public HistoryTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(CursorWalks, EachKeyStepsExactlyOneEdit) {
  const WalkCase& c = GetParam();
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  for (int i = 1; i <= c.edits; ++i) edit(static_cast<float>(i));
  std::vector<float> seen;
  for (const char* k = c.walk; *k; ++k) {
    routeKeyDown(*app, *k == 'z' ? 'Z' : 'Y', true);
    seen.push_back(cell());
  }
  EXPECT_EQ(seen, c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CursorWalks,
    ::testing::Values(
        WalkCase{"OneEditUndoTwice", 1, "zz", {0, 0}},
        WalkCase{"ThreeEditsBackAndForthToTheNewest", 3, "zzzyyy", {2, 1, 0, 1, 2, 3}},
        WalkCase{"OneBackOneForwardReturnsToTheNewest", 3, "zyzy", {2, 3, 2, 3}},
        WalkCase{"RedoPastTheNewestDoesNothing", 2, "zyyy", {1, 2, 2, 2}},
        WalkCase{"RedoRightAfterAnEditDoesNothing", 2, "y", {2}},
        WalkCase{"NoEditsNothingToUndo", 0, "zy", {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Key, table tool, paste, a handler whose natives change bytes and maps, a 2D drag and a
// scroll gesture: each one step; back to the start and forward again byte for byte.
TEST_F(HistoryTest, MixedEditsWalkBackAndForwardByteForByte) {
  startPage();
  MapView& fuel = app->views[kFuelLo];
  std::vector<State> states{state()};
  auto step = [&](const char* what) {
    states.push_back(state());
    EXPECT_FALSE(states.back() == states[states.size() - 2]) << what << " changed nothing";
    EXPECT_EQ(undoableSteps(app->editor), static_cast<int>(states.size()) - 1) << what;
  };

  selectCells(app->editor, fuel, 1, 1, 3, 2);
  gridKeyDown(app->editor, fuel, kKeyPadPlus, false);
  step("keypad +");
  multiplySelection(app->editor, fuel, 1.05f);
  step("multiply");
  ui.setClipboardText("1 2\r\n3 4\r\n");
  pasteSelection(app->editor, fuel);
  step("paste");
  ASSERT_TRUE(clickItem(*app, controls, item("apply")));
  step("handler with natives");
  dragPoint(1, 2, -40);
  step("2D drag");
  scroll(kScrollLineLeft);
  scroll(kScrollLineLeft);
  scroll(kScrollPageLeft);
  scroll(kScrollEnd);
  step("scroll gesture");
  ASSERT_EQ(app->document.pool.bytes[0x7100] | app->document.pool.bytes[0x7101] << 8, 7100 - 12);
  ASSERT_TRUE(selectItemEntry(*app, controls, item("mode"), 2));
  step("combo selection");

  const int n = static_cast<int>(states.size()) - 1;
  for (int k = n - 1; k >= 0; --k) {
    stepBack(app->editor);
    EXPECT_TRUE(state() == states[k]) << "Ctrl+Z to the state before edit " << k + 1;
  }
  stepBack(app->editor);
  EXPECT_TRUE(state() == states[0]);
  for (int k = 1; k <= n; ++k) {
    stepForward(app->editor);
    EXPECT_TRUE(state() == states[k]) << "Ctrl+Y to the state after edit " << k;
  }
  EXPECT_EQ(variable("handled"), 6) << "a restore runs no handler";
  // The controls show what the ROM holds: the bar's position and its word agree.
  EXPECT_EQ(itemValue(app->bindings, item("bar")), 7100 - 12);
  EXPECT_EQ(itemValue(app->bindings, item("mode")), 2);
  EXPECT_EQ(redoableSteps(app->editor), 0);
}

TEST_F(HistoryTest, WhatChangedAfterTheNewestEditComesBackWithIt) {
  startPage();
  edit(5);
  const std::uint8_t byte = app->document.pool.bytes[0x7002];
  call("drift");  // a native outside any edit, as a timer hook may do
  const State newest = state();
  stepBack(app->editor);
  EXPECT_EQ(app->document.pool.bytes[0x7002], byte);
  stepForward(app->editor);
  EXPECT_TRUE(state() == newest);
}

TEST_F(HistoryTest, ANewEditAfterSteppingBackDropsTheRedoSteps) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  edit(1);
  edit(2);
  edit(3);
  stepBack(app->editor);
  stepBack(app->editor);
  ASSERT_EQ(cell(), 1);
  edit(7);
  EXPECT_EQ(redoableSteps(app->editor), 0);
  stepForward(app->editor);
  EXPECT_EQ(cell(), 7);
  stepBack(app->editor);
  EXPECT_EQ(cell(), 1);
  stepBack(app->editor);
  EXPECT_EQ(cell(), 0);
  EXPECT_EQ(undoableSteps(app->editor), 0);
}

TEST_F(HistoryTest, AnEditThatChangesNothingRecordsNoStepAndKeepsTheRedoSteps) {
  startPage();
  ASSERT_TRUE(saveDocument(*app));
  edit(cell());  // the same value
  selectCells(app->editor, app->views[kFuelLo], 0, 0, 0, 0);
  multiplySelection(app->editor, app->views[kFuelLo], 1.0f);
  scroll(kScrollRightEnd);  // leaves the bar where it is
  scroll(kScrollEnd);
  EXPECT_EQ(undoableSteps(app->editor), 0);
  EXPECT_TRUE(app->document.saved) << "nothing changed, nothing to save";
  edit(1);
  edit(2);
  stepBack(app->editor);
  edit(1);  // the value it already holds
  EXPECT_EQ(redoableSteps(app->editor), 1);
  stepForward(app->editor);
  EXPECT_EQ(cell(), 2);
}

TEST_F(HistoryTest, GesturesAreOneStepEach) {
  startPage();
  // A thumb drag: many tracking notifications, the final position, the end.
  for (int p = 7000; p >= 6500; p -= 100) scroll(kScrollThumbTrack, p);
  scroll(kScrollThumbPosition, 6500);
  scroll(kScrollEnd);
  EXPECT_EQ(undoableSteps(app->editor), 1);
  // A held arrow: repeated line steps, then the end.
  for (int i = 0; i < 20; ++i) scroll(kScrollLineRight);
  scroll(kScrollEnd);
  EXPECT_EQ(undoableSteps(app->editor), 2);
  // Notifications without their end, then a key edit: the gesture ended before the key's step.
  scroll(kScrollLineRight);
  scroll(kScrollLineRight);
  selectCells(app->editor, app->views[kFuelLo], 0, 0, 0, 0);
  gridKeyDown(app->editor, app->views[kFuelLo], kKeyPageUp, false);
  EXPECT_EQ(undoableSteps(app->editor), 4);
  dragPoint(0, 0, 30);
  EXPECT_EQ(undoableSteps(app->editor), 5);
  stepBack(app->editor);
  stepBack(app->editor);
  stepBack(app->editor);
  EXPECT_EQ(itemValue(app->bindings, item("bar")), 6520) << "before the unended gesture";
  stepBack(app->editor);
  EXPECT_EQ(itemValue(app->bindings, item("bar")), 6500);
  stepBack(app->editor);
  EXPECT_EQ(itemValue(app->bindings, item("bar")), 7100);
  EXPECT_EQ(app->document.pool.bytes[0x7100] | app->document.pool.bytes[0x7101] << 8, 7100);
}

TEST_F(HistoryTest, AKeyInTheMiddleOfADragSplitsItIntoTwoSteps) {
  startPage();
  MapView& view = app->views[kIgnLo];
  view.viewMode = kMode2D;
  view.clientWidth = 1000;
  view.clientHeight = 630;
  PlotFrame frame;
  ASSERT_TRUE(plotFrameOf(view, frame));
  int xs[kGridSize];
  ASSERT_GT(plotRowColumns(app->editor, view, frame, xs), 0);
  const float start = view.grid[0][0];
  const int x = xs[0], y = plotValueY(frame, start);
  plotMouseDown(app->editor, view, x, y, false);
  ASSERT_EQ(view.selection[0][0], 1);
  plotMouseMove(app->editor, view, x, y + 20);
  const float middle = view.grid[0][0];
  selectCells(app->editor, app->views[kFuelLo], 0, 0, 0, 0);
  gridKeyDown(app->editor, app->views[kFuelLo], kKeyPageUp, false);
  plotMouseMove(app->editor, view, x, y + 40);
  plotMouseUp(app->editor, view, x, y + 40, false);
  EXPECT_EQ(undoableSteps(app->editor), 3);
  stepBack(app->editor);
  EXPECT_EQ(view.grid[0][0], middle);
  stepBack(app->editor);
  stepBack(app->editor);
  EXPECT_EQ(view.grid[0][0], start);
}

TEST_F(HistoryTest, PressingBesideEveryPointRecordsNothing) {
  startPage();
  MapView& view = app->views[kIgnLo];
  view.viewMode = kMode2D;
  view.clientWidth = 1000;
  view.clientHeight = 630;
  plotMouseDown(app->editor, view, 2, 2, false);
  plotMouseMove(app->editor, view, 2, 200);
  plotMouseUp(app->editor, view, 2, 200, false);
  EXPECT_EQ(undoableSteps(app->editor), 0);
}

TEST_F(HistoryTest, SixtyOneEditsKeepSixtyUndoableSteps) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  cell() = 0;
  for (int i = 1; i <= 61; ++i) edit(static_cast<float>(i));
  EXPECT_EQ(undoableSteps(app->editor), 60);
  std::vector<float> back;
  for (int i = 0; i < 62; ++i) {
    stepBack(app->editor);
    back.push_back(cell());
  }
  EXPECT_EQ(back[0], 60);
  EXPECT_EQ(back[59], 1);  // the state before the second edit; before the first is gone
  EXPECT_EQ(back[61], 1);
  for (int i = 0; i < 62; ++i) stepForward(app->editor);
  EXPECT_EQ(cell(), 61);
  EXPECT_EQ(redoableSteps(app->editor), 0);
}

TEST_F(HistoryTest, RestoreShowsTheValuesInTheControlsAndRecordsNothing) {
  startPage();
  setItemFromText(app->bindings, item("limit"), "0.1");
  ASSERT_TRUE(selectItemEntry(*app, controls, item("mode"), 1));
  setItemFromText(app->bindings, item("limit"), "abc");
  ASSERT_TRUE(selectItemEntry(*app, controls, item("mode"), 2));
  ASSERT_EQ(undoableSteps(app->editor), 2);
  stepBack(app->editor);
  EXPECT_EQ(undoableSteps(app->editor), 1);
  EXPECT_EQ(redoableSteps(app->editor), 1);
  EXPECT_EQ(itemValue(app->bindings, item("mode")), 1) << "the entry is selected again";
  auto* combo = controls.find(app->items.items[item("mode")].window);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->entries, (std::vector<std::string>{"soft", "hard", "off"})) << "nothing appended";
  char text[64];
  controls.text(app->items.items[item("limit")].window, text, sizeof text);
  EXPECT_STREQ(text, "abc") << "a control showing its value keeps its text";
  stepBack(app->editor);
  controls.text(app->items.items[item("limit")].window, text, sizeof text);
  EXPECT_STREQ(text, "0.1");
  EXPECT_EQ(itemValue(app->bindings, item("mode")), -1);
  EXPECT_EQ(variable("handled"), 2) << "only the two picks ran the handler";
  EXPECT_EQ(undoableSteps(app->editor) + redoableSteps(app->editor), 2) << "the restores recorded nothing";
}

TEST_F(HistoryTest, ControlsCreatedAfterAStepKeepTheirValueOnRestore) {
  startWorkspace(R"(
void makeEdit() { CreateEdit(0, 0, 50, 20, 4, "", ""); }
)");
  ASSERT_TRUE(openDemo());
  edit(3);
  call("makeEdit");
  setItemFromText(app->bindings, 0, "Ready");
  stepBack(app->editor);
  char text[32];
  controls.text(app->items.items[0].window, text, sizeof text);
  EXPECT_STREQ(text, "Ready");
}

TEST_F(HistoryTest, StepsAndRestoresClearTheSavedFlag) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  ASSERT_TRUE(saveDocument(*app));
  userEdit();
  EXPECT_FALSE(app->document.saved);
  ASSERT_TRUE(saveDocument(*app));
  stepBack(app->editor);  // the grids no longer match the file
  EXPECT_FALSE(app->document.saved);
}

TEST_F(HistoryTest, OpenStartsEmptyAndAFailedOpenChangesNothing) {
  startWorkspace();
  ASSERT_TRUE(openDemo("a.bin"));
  edit(111);
  edit(222);
  // Cancel at the Close of a second Open: the document and its history stay.
  ui.queueAnswer(platform::Answer::Cancel);
  writeFile("b.bin", demoImage());
  EXPECT_FALSE(openFile("b.bin"));
  EXPECT_EQ(undoableSteps(app->editor), 2);
  stepBack(app->editor);
  EXPECT_EQ(cell(), 111);
  stepForward(app->editor);
  ui.queueAnswer(platform::Answer::No);
  ASSERT_TRUE(openFile("b.bin"));
  EXPECT_EQ(undoableSteps(app->editor), 0);
  const State opened = state();
  stepBack(app->editor);
  EXPECT_TRUE(state() == opened);
}

TEST_F(HistoryTest, WithNoDocumentOpenKeysAndEditsRecordAndRestoreNothing) {
  startWorkspace();
  edit(4);  // program start: nothing open
  EXPECT_EQ(undoableSteps(app->editor), 0);
  ASSERT_TRUE(openDemo());
  edit(5);
  closeDocument(*app);
  // The closed ROM's image must not come back into the cleared pool.
  stepBack(app->editor);
  EXPECT_EQ(cell(), 5);
  for (int i = 0; i < kRomSize; ++i) ASSERT_EQ(app->document.pool.bytes[i], 0) << i;
  edit(6);
  stepForward(app->editor);
  EXPECT_EQ(undoableSteps(app->editor), 1);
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
  routeKeyDown(*app, 'Y', true);
  EXPECT_FLOAT_EQ(cell(), original + 0.25f);
  routeKeyDown(*app, 'Y', true);  // at the newest state: nothing
  EXPECT_FLOAT_EQ(cell(), original + 0.25f);
  routeKeyDown(*app, 'Z', false);  // without Ctrl it is the page's key
  EXPECT_FLOAT_EQ(cell(), original + 0.25f);
}

TEST_F(HistoryTest, AStepBackRepaintsTheMainWindowWithoutErasing) {
  startWorkspace();
  ASSERT_TRUE(openDemo());
  edit(1);
  int repaints = window.mainRepaints;
  stepBack(app->editor);
  EXPECT_EQ(window.mainRepaints, repaints + 1);
  EXPECT_FALSE(window.lastMainErase);
}

}  // namespace
