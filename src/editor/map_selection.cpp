// Mouse selection on a map grid: press, move and release at grid-pixel positions.
#include "editor/map_selection.h"

#include <cstring>

#include "editor/grid_cursor.h"

// Turns pointer positions in grid pixels into a cell selection. A press stores the drag anchor,
// moves update the drag point, and a release either counts as a click or toggles the rectangle
// between the two, then ends the drag. While the drag lasts the rectangle is not stored;
// showsSelected only previews the toggle. selectCells plays the same three steps for callers that
// have cells instead of pixels.
SelectionBox selectionBox(const MapView& view) {
  SelectionBox box;
  for (int x = 0; x < view.columns; ++x) {
    for (int y = 0; y < view.rows; ++y) {
      if (!view.selection[x][y]) continue;
      if (x < box.xmin) box.xmin = x;
      if (x > box.xmax) box.xmax = x;
      if (y < box.ymin) box.ymin = y;
      if (y > box.ymax) box.ymax = y;
    }
  }
  return box;
}

CellHit hitCell(const MapView& view, int gx, int gy) {
  // Tested before the division, which truncates toward zero: gx 30 would give -30 / 60 = 0 and
  // pass for column 0.
  if (gx < kHeaderWidth || gy < kHeaderHeight) return {};
  int x = (gx - kHeaderWidth) / kCellWidth;
  int y = (gy - kHeaderHeight) / kCellHeight;
  if (x >= view.columns || y >= view.rows) return {};
  return {x, y};
}

bool dragInProgress(const MapView& view) { return view.dragAnchorX != -1; }

bool inDragRectangle(const MapView& view, int x, int y) {
  if (!dragInProgress(view)) return false;
  CellHit a = hitCell(view, view.dragAnchorX, view.dragAnchorY);
  CellHit p = hitCell(view, view.dragPointX, view.dragPointY);
  // A position in no cell is -1, -1, so an anchor in cell 3, 2 with the pointer in the header
  // spans -1..3 and -1..2, which takes in columns 0 to 3 and rows 0 to 2.
  int x0 = a.x < p.x ? a.x : p.x, x1 = a.x < p.x ? p.x : a.x;
  int y0 = a.y < p.y ? a.y : p.y, y1 = a.y < p.y ? p.y : a.y;
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// x and y must be valid array indices, since the selection is read before the rectangle test.
bool showsSelected(const MapView& view, int x, int y) {
  bool selected = view.selection[x][y] != 0;
  return inDragRectangle(view, x, y) ? !selected : selected;
}

void clearSelection(MapView& view) { std::memset(view.selection, 0, sizeof view.selection); }

void gridMouseDown(EditorContext& editor, MapView& view, int gx, int gy, bool ctrlHeld) {
  if (!ctrlHeld) clearSelection(view);
  view.dragAnchorX = view.dragPointX = gx;
  view.dragAnchorY = view.dragPointY = gy;
  gridMouseMove(editor, view, gx + 1, gy + 1);
}

void gridMouseMove(EditorContext& editor, MapView& view, int gx, int gy) {
  if (!dragInProgress(view)) return;
  // Repaint only when the pointer changes cell box.
  if (gx / kCellWidth != view.dragPointX / kCellWidth ||
      gy / kCellHeight != view.dragPointY / kCellHeight)
    repaintView(editor, view, false);
  view.dragPointX = gx;
  view.dragPointY = gy;
}

void gridMouseUp(EditorContext& editor, MapView& view, int gx, int gy) {
  if (!dragInProgress(view)) return;
  // The release position serves only this click test; the rectangle below ends at the point of the
  // last gridMouseMove.
  if (gx == view.dragAnchorX && gy == view.dragAnchorY) {
    CellHit hit = hitCell(view, gx, gy);
    if (hit.x >= 0) {
      std::uint8_t was = view.selection[hit.x][hit.y];
      clearSelection(view);
      // After a press without Ctrl the old value is 0, so the cell gets selected; a Ctrl click on
      // a selected cell leaves nothing selected.
      if (!was) view.selection[hit.x][hit.y] = 1;
      setCurrentCell(view, hit.x, hit.y);
    }
  } else {
    for (int x = 0; x < view.columns; ++x)
      for (int y = 0; y < view.rows; ++y)
        if (inDragRectangle(view, x, y)) view.selection[x][y] = view.selection[x][y] ? 0 : 1;
    // The current cell is where the drag began, the far corner where it ended; a position in
    // no cell stands for the first column and row, as the rectangle takes it.
    if (hasBoundCells(view)) {
      CellHit a = hitCell(view, view.dragAnchorX, view.dragAnchorY);
      CellHit p = hitCell(view, view.dragPointX, view.dragPointY);
      setCurrentCell(view, a.x < 0 ? 0 : a.x, a.y < 0 ? 0 : a.y);
      view.cornerX = p.x < 0 ? 0 : p.x;
      view.cornerY = p.y < 0 ? 0 : p.y;
    }
  }
  // Reset before the repaint, or showsSelected would invert the rectangle a second time over the
  // cells just toggled.
  view.dragAnchorX = view.dragAnchorY = view.dragPointX = view.dragPointY = -1;
  repaintView(editor, view, false);
}

bool selectCells(EditorContext& editor, MapView& view, int x0, int y0, int x1, int y1) {
  auto inside = [&view](int x, int y) { return x >= 0 && y >= 0 && x < view.columns && y < view.rows; };
  if (!inside(x0, y0) || !inside(x1, y1)) return false;
  // Column 2 gives 60 + 120 + 30 = 210, which hitCell turns back into (210 - 60) / 60 = 2.
  auto centreX = [](int x) { return kHeaderWidth + kCellWidth * x + kCellWidth / 2; };
  auto centreY = [](int y) { return kHeaderHeight + kCellHeight * y + kCellHeight / 2; };
  gridMouseDown(editor, view, centreX(x0), centreY(y0), false);
  // Sets the drag point that gridMouseUp takes as the far corner; with equal corners the release
  // becomes a click on that one cell.
  gridMouseMove(editor, view, centreX(x1), centreY(y1));
  gridMouseUp(editor, view, centreX(x1), centreY(y1));
  return true;
}
