// The current cell's key walks: one step, the edges of the bound area, Shift extension both
// ways, Home / End with and without Ctrl, and the mouse rules that place the current cell.
#include <gtest/gtest.h>

#include "editor/grid_cursor.h"
#include "editor/grid_keys.h"
#include "editor/grid_paint.h"
#include "editor/map_editor_fixture.h"
#include "editor/map_selection.h"

namespace {

class GridCursorTest : public MapEditorFixture {
 protected:
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();  // Fuel Lo: 12 columns, 10 rows
  }
  bool key(int virtualKey, bool shift = false, bool ctrl = false) {
    GridKeyModifiers m;
    m.shift = shift;
    m.ctrl = ctrl;
    return gridKeyDown(parts->editor, view(kFuelLo), virtualKey, m);
  }
  // The selection as "x0 y0 x1 y1" of its box with its cell count, or "none".
  std::string selection() {
    const SelectionBox box = selectionBox(view(kFuelLo));
    if (box.empty()) return "none";
    int cells = 0;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y) cells += view(kFuelLo).selection[x][y] != 0;
    return std::to_string(box.xmin) + " " + std::to_string(box.ymin) + " " +
           std::to_string(box.xmax) + " " + std::to_string(box.ymax) + " #" + std::to_string(cells);
  }
  void place(int x, int y) { setCurrentCell(view(kFuelLo), x, y); }
};

TEST_F(GridCursorTest, ArrowsMoveOneCellAndSelectIt) {
  struct Case {
    int fromX, fromY, key, toX, toY;
  } cases[] = {
      {3, 4, kKeyLeft, 2, 4},  {3, 4, kKeyRight, 4, 4}, {3, 4, kKeyUp, 3, 3},
      {3, 4, kKeyDown, 3, 5},
      // Never past the bound area.
      {0, 4, kKeyLeft, 0, 4},  {11, 4, kKeyRight, 11, 4}, {3, 0, kKeyUp, 3, 0},
      {3, 9, kKeyDown, 3, 9},
      // Home and End go along the row, with Ctrl to the first and last bound cell.
      {3, 4, kKeyHome, 0, 4},  {3, 4, kKeyEnd, 11, 4},
  };
  for (const Case& c : cases) {
    place(c.fromX, c.fromY);
    EXPECT_TRUE(key(c.key));
    EXPECT_EQ(view(kFuelLo).currentX, c.toX) << c.key << " from " << c.fromX << "," << c.fromY;
    EXPECT_EQ(view(kFuelLo).currentY, c.toY) << c.key << " from " << c.fromX << "," << c.fromY;
    const std::string one = std::to_string(c.toX) + " " + std::to_string(c.toY) + " " +
                            std::to_string(c.toX) + " " + std::to_string(c.toY) + " #1";
    EXPECT_EQ(selection(), one);
  }
  place(3, 4);
  key(kKeyHome, false, true);
  EXPECT_EQ(selection(), "0 0 0 0 #1");
  key(kKeyEnd, false, true);
  EXPECT_EQ(selection(), "11 9 11 9 #1");
  EXPECT_GT(window.gridRepaints[kFuelLo], 0);
}

TEST_F(GridCursorTest, ShiftExtendsTheRectangleFromTheAnchorBothWays) {
  place(5, 5);
  key(kKeyRight, true);
  key(kKeyRight, true);
  key(kKeyDown, true);
  EXPECT_EQ(selection(), "5 5 7 6 #6");
  // Back over the anchor: the rectangle turns to the other side, the anchor stays.
  for (int i = 0; i < 4; ++i) key(kKeyLeft, true);
  key(kKeyUp, true);
  key(kKeyUp, true);
  EXPECT_EQ(selection(), "3 4 5 5 #6");
  EXPECT_EQ(view(kFuelLo).currentX, 5);
  EXPECT_EQ(view(kFuelLo).currentY, 5);
  // Shift+Home / Shift+Ctrl+End stretch to the edges; the far corner stops there.
  key(kKeyHome, true);
  EXPECT_EQ(selection(), "0 4 5 5 #12");
  key(kKeyEnd, true, true);
  key(kKeyDown, true);
  key(kKeyRight, true);
  EXPECT_EQ(selection(), "5 5 11 9 #35");
  // A plain arrow starts again from the anchor.
  key(kKeyDown);
  EXPECT_EQ(selection(), "5 6 5 6 #1");
}

TEST_F(GridCursorTest, PlotAndUnboundMapsIgnoreTheWalks) {
  for (int mode : {int{kMode2D}, int{kMode3D}}) {
    view(kFuelLo).viewMode = mode;
    place(2, 2);
    EXPECT_FALSE(key(kKeyRight)) << mode;
    EXPECT_EQ(view(kFuelLo).currentX, 2) << mode;
  }
  EXPECT_EQ(selection(), "none");
  MapView& ebc = view(kEbcMap);
  bind(parts->editor, ebc, 0, 0, 0);
  EXPECT_FALSE(gridKeyDown(parts->editor, ebc, kKeyDown, false));
}

TEST_F(GridCursorTest, ClickAndDragPlaceTheCurrentCell) {
  MapView& v = view(kFuelLo);
  auto centreX = [](int x) { return kHeaderWidth + kCellWidth * x + 30; };
  auto centreY = [](int y) { return kHeaderHeight + kCellHeight * y + 10; };
  gridMouseDown(parts->editor, v, centreX(4), centreY(3), false);
  gridMouseUp(parts->editor, v, centreX(4), centreY(3));
  EXPECT_EQ(v.currentX, 4);
  EXPECT_EQ(v.currentY, 3);
  // A drag from right to left: the current cell is where it began, Shift goes on from its end.
  ASSERT_TRUE(selectCells(parts->editor, v, 6, 5, 2, 1));
  EXPECT_EQ(v.currentX, 6);
  EXPECT_EQ(v.currentY, 5);
  key(kKeyLeft, true);
  EXPECT_EQ(selection(), "1 1 6 5 #30");
}

TEST_F(GridCursorTest, AWalkScrollsTheCellItReachesIntoView) {
  MapView& v = view(kFuelLo);  // 12 x 10 cells, 780 x 240 pixels with the headers
  gridResized(v, 300, 100);    // room for the header and four columns, two rows and a bit
  place(0, 0);
  key(kKeyEnd);
  EXPECT_EQ(v.scrollX, 300 - (60 + 12 * 60)) << "the last column's right edge at the window's";
  key(kKeyDown, true);
  key(kKeyDown, true);
  key(kKeyDown, true);
  EXPECT_EQ(v.scrollY, 100 - (40 + 4 * 20)) << "the far corner, row 3, in view";
  key(kKeyHome, false, true);
  EXPECT_EQ(v.scrollX, 0);
  EXPECT_EQ(v.scrollY, 0);
  // A cell already in view moves nothing.
  key(kKeyRight);
  EXPECT_EQ(v.scrollX, 0);
}

TEST_F(GridCursorTest, TheFocusFrameLiesInsideTheCurrentCell) {
  MapView& v = view(kFuelLo);
  place(2, 1);
  v.scrollX = -60;
  platform::Rect bands[4];
  ASSERT_TRUE(focusFrameBands(v, bands));
  const platform::Rect cell{60 + 120 - 60, 40 + 20, 60 + 180 - 60, 40 + 40};
  EXPECT_EQ(currentCellArea(v), cell);
  EXPECT_EQ(bands[0], (platform::Rect{cell.left, cell.top, cell.right, cell.top + 2}));
  EXPECT_EQ(bands[3], (platform::Rect{cell.right - 2, cell.top, cell.right, cell.bottom}));
  v.viewMode = kMode2D;
  EXPECT_FALSE(focusFrameBands(v, bands));
}

}  // namespace
