// The current cell: where the keys move it and what they select.
#include "editor/grid_cursor.h"

#include <utility>

#include "editor/map_selection.h"

namespace {

// `count` must be at least 1: with 0, a value of 0 would become -1. Callers therefore check for
// bound cells first.
int clampTo(int value, int count) { return value < 0 ? 0 : value >= count ? count - 1 : value; }

// The walk adds dx and dy first, then the flags overwrite a coordinate. Entries are found by the
// enum's value, so their order must match GridWalk.
struct WalkStep {
  GridWalk walk;
  int dx, dy;         // a step from where the walk starts
  bool toRowStart;    // x becomes 0
  bool toRowEnd;      // x becomes the last column
  bool toFirstRow;    // y becomes 0
  bool toLastRow;     // y becomes the last row
};

// ORDER GridWalk
constexpr WalkStep kWalks[] = {
    {GridWalk::Left, -1, 0, false, false, false, false},
    {GridWalk::Right, 1, 0, false, false, false, false},
    {GridWalk::Up, 0, -1, false, false, false, false},
    {GridWalk::Down, 0, 1, false, false, false, false},
    {GridWalk::RowStart, 0, 0, true, false, false, false},
    {GridWalk::RowEnd, 0, 0, false, true, false, false},
    {GridWalk::FirstCell, 0, 0, true, false, true, false},
    {GridWalk::LastCell, 0, 0, false, true, false, true},
};

// The corners may come in either order and both belong to the selection: (3,1) to (1,2) selects x
// 1 to 3 and y 1 to 2, six cells. They are not range-checked here, so they must already lie in the
// bound area.
void selectRectangle(MapView& view, int x0, int y0, int x1, int y1) {
  clearSelection(view);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) view.selection[x][y] = 1;
}

}  // namespace

bool hasBoundCells(const MapView& view) { return view.columns > 0 && view.rows > 0; }

bool showsCells(const MapView& view) { return view.viewMode != kMode2D && view.viewMode != kMode3D; }

void clampCurrentCell(MapView& view) {
  if (!hasBoundCells(view)) return;
  view.currentX = clampTo(view.currentX, view.columns);
  view.currentY = clampTo(view.currentY, view.rows);
  view.cornerX = clampTo(view.cornerX, view.columns);
  view.cornerY = clampTo(view.cornerY, view.rows);
}

void setCurrentCell(MapView& view, int x, int y) {
  view.currentX = view.cornerX = x;
  view.currentY = view.cornerY = y;
}

bool walkCurrentCell(EditorContext& editor, MapView& view, GridWalk walk, bool extend) {
  if (!showsCells(view) || !hasBoundCells(view)) return false;
  // The bound area may have shrunk since the last move: with 16 columns, a current x of 20 becomes
  // 15 first, so Left ends on 14.
  clampCurrentCell(view);
  const WalkStep& step = kWalks[static_cast<int>(walk)];
  // Extending continues from the far corner while the current cell stays as the anchor, so
  // repeated steps can grow the rectangle or shrink it again.
  int x = extend ? view.cornerX : view.currentX;
  int y = extend ? view.cornerY : view.currentY;
  x += step.dx;
  y += step.dy;
  if (step.toRowStart) x = 0;
  if (step.toRowEnd) x = view.columns - 1;
  if (step.toFirstRow) y = 0;
  if (step.toLastRow) y = view.rows - 1;
  // A step over the edge stays on the edge cell: Left from x 0 gives -1, then 0. The selection is
  // still reduced to the walk's result.
  x = clampTo(x, view.columns);
  y = clampTo(y, view.rows);
  if (extend) {
    view.cornerX = x;
    view.cornerY = y;
  } else {
    setCurrentCell(view, x, y);
  }
  selectRectangle(view, view.currentX, view.currentY, view.cornerX, view.cornerY);
  // x and y are the cell that moved, so while extending the scroll follows the far corner, not the
  // current cell.
  revealCell(view, x, y);
  repaintView(editor, view, false);
  return true;
}

namespace {

// The scroll offset along one axis that shows [first, last) of a client `size` long, moving as
// little as it can; 0 when `first` is the first cell (its header comes along).
int revealOffset(int offset, int first, int last, int size, bool firstCell) {
  if (size <= 0) return offset;
  if (firstCell) return 0;
  // Offsets are zero or negative, and `first` plus the offset is the position in the client. With
  // first 200, last 250, size 220 and offset 0, the next test gives -30.
  if (first + offset < 0) offset = -first;
  // Tested second, so in a client shorter than the cell its end is shown rather than its start.
  if (last + offset > size) offset = size - last;
  return offset > 0 ? 0 : offset;
}

}  // namespace

void revealCell(MapView& view, int x, int y) {
  const int left = kHeaderWidth + kCellWidth * x, top = kHeaderHeight + kCellHeight * y;
  view.scrollX = revealOffset(view.scrollX, left, left + kCellWidth, view.clientWidth, x == 0);
  view.scrollY = revealOffset(view.scrollY, top, top + kCellHeight, view.clientHeight, y == 0);
}

platform::Rect currentCellArea(const MapView& view) {
  const int left = kHeaderWidth + kCellWidth * view.currentX + view.scrollX;
  const int top = kHeaderHeight + kCellHeight * view.currentY + view.scrollY;
  return {left, top, left + kCellWidth, top + kCellHeight};
}

bool focusFrameBands(const MapView& view, platform::Rect bands[4]) {
  if (!showsCells(view) || !hasBoundCells(view)) return false;
  // The view is const and cannot be clamped here, so a current cell left outside the bound area
  // gets no frame and `bands` stays untouched.
  if (view.currentX < 0 || view.currentY < 0 || view.currentX >= view.columns ||
      view.currentY >= view.rows)
    return false;
  const platform::Rect a = currentCellArea(view);
  const int w = kFocusFrameWidth;
  bands[0] = {a.left, a.top, a.right, a.top + w};        // top
  bands[1] = {a.left, a.bottom - w, a.right, a.bottom};  // bottom
  bands[2] = {a.left, a.top, a.left + w, a.bottom};      // left
  bands[3] = {a.right - w, a.top, a.right, a.bottom};    // right
  return true;
}
