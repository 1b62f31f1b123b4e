// Mouse selection on a grid: clicks, drags, Ctrl toggling and drags that leave the grid.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "editor/editor_parts.h"
#include "editor/map_selection.h"
#include "platform/memory/memory_main_window.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// The centre of cell [x][y] in grid pixels; column or row -1 is the header.
int cx(int x) { return kHeaderWidth + kCellWidth * x + kCellWidth / 2; }
// With a 40 pixel header and 20 pixel rows, cy(3) is 40 + 60 + 10 = 110.
int cy(int y) { return kHeaderHeight + kCellHeight * y + kCellHeight / 2; }

// Works on a bare 10 x 8 low fuel view, with no hooks or binding, because selection needs only the
// view's size and a window to repaint.
class MapSelectionTest : public ::testing::Test {
 protected:
  MapSelectionTest() : parts(std::make_unique<EditorParts>()) {
    parts->window = &window;
    view().columns = 10;
    view().rows = 8;
  }
  MapView& view() { return parts->views[kFuelLo]; }
  // Scans the whole array and not just the 10 x 8 bound cells, so a stray mark outside the view's
  // size also fails a comparison.
  Cells selected() {
    Cells cells;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y)
        if (view().selection[x][y]) cells.insert({x, y});
    return cells;
  }
  // Press and release at the same point with no move between, which the selection code treats
  // differently from a drag when Ctrl is held.
  void click(int x, int y, bool ctrl) {
    gridMouseDown(parts->editor, view(), cx(x), cy(y), ctrl);
    gridMouseUp(parts->editor, view(), cx(x), cy(y));
  }
  void drag(int gx0, int gy0, int gx1, int gy1, bool ctrl) {
    gridMouseDown(parts->editor, view(), gx0, gy0, ctrl);
    gridMouseMove(parts->editor, view(), gx1, gy1);
    gridMouseUp(parts->editor, view(), gx1, gy1);
  }

  // Declared before `parts` so that it is destroyed after it: `parts->window` points here.
  platform::MemoryMainWindow window;
  std::unique_ptr<EditorParts> parts;
};

// Cells are 60 x 20 pixels after a 60 x 40 header. The cases sit on the first and last pixel of a
// cell and just outside each edge. A miss in one direction gives -1 for both coordinates.
TEST_F(MapSelectionTest, HitCellFollowsTheGeometry) {
  struct Case {
    int gx, gy, x, y;
  } cases[] = {
      {60, 40, 0, 0},   {119, 59, 0, 0}, {120, 60, 1, 1}, {59, 50, -1, -1},
      {100, 39, -1, -1}, {60 + 600, 45, -1, -1} /* past column 9 */, {70, 40 + 160, -1, -1},
  };
  for (const Case& c : cases) {
    CellHit hit = hitCell(view(), c.gx, c.gy);
    EXPECT_EQ(hit.x, c.x) << c.gx << "," << c.gy;
    EXPECT_EQ(hit.y, c.y) << c.gx << "," << c.gy;
  }
}

TEST_F(MapSelectionTest, ClickSelectsExactlyOneCell) {
  click(5, 5, false);
  click(2, 3, false);
  EXPECT_EQ(selected(), (Cells{{2, 3}}));
  click(2, 3, false);
  EXPECT_EQ(selected(), (Cells{{2, 3}})) << "a click on a selected cell keeps it selected";
  EXPECT_EQ(view().dragAnchorX, -1);
  EXPECT_EQ(view().dragPointY, -1);
}

// Unlike a Ctrl+drag, a Ctrl+click drops the rest of the selection: of the six cells selected
// here, none of the other five survives.
TEST_F(MapSelectionTest, CtrlClickTogglesToAtMostOneCell) {
  selectCells(parts->editor, view(), 1, 1, 3, 2);
  click(2, 2, true);
  EXPECT_EQ(selected(), Cells{}) << "Ctrl+click on a selected cell leaves nothing selected";
  selectCells(parts->editor, view(), 1, 1, 3, 2);
  click(6, 6, true);
  EXPECT_EQ(selected(), (Cells{{6, 6}}));
}

TEST_F(MapSelectionTest, DragSelectsTheRectangleAndCtrlDragToggles) {
  drag(cx(1), cy(1), cx(3), cy(2), false);
  Cells rectangle{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
  EXPECT_EQ(selected(), rectangle);

  // Covers columns 2 to 4 of rows 2 and 3. Cells [2][2] and [3][2] were selected and go off, the
  // other four go on, and those outside the rectangle stay.
  drag(cx(2), cy(2), cx(4), cy(3), true);
  EXPECT_EQ(selected(), (Cells{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}));
}

TEST_F(MapSelectionTest, DragLeavingTheGridUpAndLeftReachesColumnAndRowZero) {
  // The end point lies in the header, where `hitCell` would report -1, yet the drag is held to
  // column 0 and row 0.
  drag(cx(2), cy(3), 10, 10, false);
  Cells cells;
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 3; ++y) cells.insert({x, y});
  EXPECT_EQ(selected(), cells);
}

TEST_F(MapSelectionTest, DragShowsTheRectangleToggledWhileItLasts) {
  view().selection[2][2] = 1;
  gridMouseDown(parts->editor, view(), cx(1), cy(1), true);
  gridMouseMove(parts->editor, view(), cx(2), cy(2));
  EXPECT_TRUE(showsSelected(view(), 1, 1));
  EXPECT_FALSE(showsSelected(view(), 2, 2));
  EXPECT_FALSE(showsSelected(view(), 3, 3));
  EXPECT_FALSE(view().selection[1][1]) << "nothing changes before the button is released";
}

TEST_F(MapSelectionTest, MovesRepaintOnlyWhenTheCellBoxChanges) {
  gridMouseDown(parts->editor, view(), cx(1), cy(1), false);
  // Read after the press, so a repaint caused by the press itself does not count.
  int repaints = window.gridRepaints[kFuelLo];
  gridMouseMove(parts->editor, view(), cx(1) + 3, cy(1) + 2);
  EXPECT_EQ(window.gridRepaints[kFuelLo], repaints);
  gridMouseMove(parts->editor, view(), cx(2), cy(1));
  EXPECT_EQ(window.gridRepaints[kFuelLo], repaints + 1);
  EXPECT_FALSE(window.lastGridErase);
}

TEST_F(MapSelectionTest, SelectionBoxSpansTheSelectedCells) {
  // An empty box has its minimum above its maximum, so the first selected cell replaces both.
  SelectionBox none = selectionBox(view());
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.xmin, 255);
  EXPECT_EQ(none.ymax, 0);
  view().selection[4][1] = 1;
  view().selection[2][6] = 1;
  SelectionBox box = selectionBox(view());
  EXPECT_EQ(box.xmin, 2);
  EXPECT_EQ(box.xmax, 4);
  EXPECT_EQ(box.ymin, 1);
  EXPECT_EQ(box.ymax, 6);
}

TEST_F(MapSelectionTest, SelectCellsRefusesCornersOutsideTheGrid) {
  EXPECT_FALSE(selectCells(parts->editor, view(), 0, 0, 10, 0));
  EXPECT_FALSE(selectCells(parts->editor, view(), -1, 0, 1, 1));
  // Corners may come in either order: (3,4) to (1,2) is the same 3 x 3 block.
  EXPECT_TRUE(selectCells(parts->editor, view(), 3, 4, 1, 2));
  EXPECT_EQ(selected().size(), 9u);
}

}  // namespace
