// The 2D plot's mouse: pick markers, drag the selected points up and down.
// Positions are client pixels, as the plot is painted: the plot does not scroll.
#pragma once

#include "editor/map_view.h"

struct EditorContext;

struct PlotHit {
  int column = -1;
  int row = -1;
};

// The first marker under (x, y), rows in the outer and columns in the inner order.
bool plotHitTest(EditorContext& editor, const MapView& view, int x, int y, PlotHit& hit);

// Left button down: starts a drag, which is one edit until the button goes up; a hit marker
// toggles, and without Ctrl it becomes the only selected point.
void plotMouseDown(EditorContext& editor, MapView& view, int x, int y, bool ctrl);
// While a drag lasts, every selected point takes the value under the pointer. No encoding:
// the values reach the image at the next dump.
void plotMouseMove(EditorContext& editor, MapView& view, int x, int y);
// Left button up: ends the drag and its edit; without Ctrl nothing stays selected.
void plotMouseUp(EditorContext& editor, MapView& view, int x, int y, bool ctrl);
