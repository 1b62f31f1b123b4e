// The current cell of a map grid and its key walks: arrows, Shift extension, Home and End.
#pragma once

#include "editor/map_view.h"
#include "platform/canvas.h"

// Where a walk takes the current cell (or, extending, the far corner of the selection).
enum class GridWalk { Left, Right, Up, Down, RowStart, RowEnd, FirstCell, LastCell };

// Moves the current cell one step of `walk` and selects exactly it; with `extend` the far
// corner moves instead and the selection becomes the rectangle from the current cell to it.
// Never leaves the bound area. False, changing nothing, in the 2D plot, the 3D surface or with
// no bound cell.
bool walkCurrentCell(EditorContext& editor, MapView& view, GridWalk walk, bool extend);

// Makes [x][y] the current cell, and the far corner too (a click, the start of a drag).
void setCurrentCell(MapView& view, int x, int y);
// Keeps the current cell and the corner inside the bound area (after a resize).
void clampCurrentCell(MapView& view);
// Whether the view has at least one bound cell.
bool hasBoundCells(const MapView& view);
// Whether the view shows cells (the grid modes), not a plot or a surface.
bool showsCells(const MapView& view);

// Scrolls the grid so that cell [x][y] lies inside the client area (when the window has been
// sized); the first column and row bring their headers along.
void revealCell(MapView& view, int x, int y);

// The current cell's area in the grid window's client coordinates (scroll applied).
platform::Rect currentCellArea(const MapView& view);
// The 2-pixel focus frame round the current cell: four bands inside its area, in client
// coordinates; false when there is nothing to frame (2D plot, no bound cell).
inline constexpr int kFocusFrameWidth = 2;
bool focusFrameBands(const MapView& view, platform::Rect bands[4]);
