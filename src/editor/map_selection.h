// Selecting cells of a map grid with the mouse: hit cells, the drag rectangle, Ctrl rules.
#pragma once

#include "editor/map_view.h"

// The smallest block that holds every selected cell; without one xmin, ymin are 255 and
// xmax, ymax 0.
struct SelectionBox {
  int xmin = 255, xmax = 0, ymin = 255, ymax = 0;
  bool empty() const { return xmin > xmax || ymin > ymax; }
};
SelectionBox selectionBox(const MapView& view);

struct CellHit {
  int x = -1, y = -1;  // -1, -1: the position lies in no cell
};
// The cell whose area holds grid pixel (gx, gy), within the bound columns and rows.
CellHit hitCell(const MapView& view, int gx, int gy);

bool dragInProgress(const MapView& view);
// Whether cell [x][y] lies in the rectangle between the drag anchor's and point's cells.
bool inDragRectangle(const MapView& view, int x, int y);
// What painting shows: the selection, toggled inside the drag rectangle while dragging.
bool showsSelected(const MapView& view, int x, int y);

void clearSelection(MapView& view);

// The left button and mouse moves in grid pixels (client position minus scroll). Ctrl keeps
// the selection for a drag, which then toggles its rectangle; a click leaves at most one cell.
void gridMouseDown(EditorContext& editor, MapView& view, int gx, int gy, bool ctrlHeld);
void gridMouseMove(EditorContext& editor, MapView& view, int gx, int gy);
void gridMouseUp(EditorContext& editor, MapView& view, int gx, int gy);

// Selects exactly cells x0..x1, y0..y1 (in either order) as a drag without Ctrl between their
// centres would; false, changing nothing, when a corner lies outside the bound grid.
bool selectCells(EditorContext& editor, MapView& view, int x0, int y0, int x1, int y1);
