// The 2D plot's geometry: scales from the client size, where a cell is drawn, what value a
// pointer height stands for, and each curve's colour. Shared by painting and the mouse.
#pragma once

#include <cstdint>

#include "editor/map_view.h"
#include "platform/canvas.h"

struct EditorContext;

// Computed at each paint (and each mouse message) from the client size and the view's limits.
struct PlotFrame {
  int width = 0;          // client width W
  int height = 0;         // client height H
  float xscale = 0;       // pixels per rpm: (W - 100) / 9000
  float yscale = 0;       // value units per pixel: (upper - lower) / (H - 20)
  bool hasValueScale = false;  // yscale is finite and positive: values can be placed
};

// Nothing is drawn (and nothing hit) when this is false: W or H is 0 or not yet known.
bool plotFrameOf(const MapView& view, PlotFrame& frame);

// Pixel column of a row whose label reads `rpm`; speeds below 500 sit at the 500 rpm place.
int plotRowX(const PlotFrame& frame, int rpm);
// Pixel height of a cell value; the ignition views' lowest value -6 lies on the baseline.
int plotValueY(const PlotFrame& frame, float value);
// The value that a pointer at height y stands for (the inverse of plotValueY).
float plotValueAtY(const PlotFrame& frame, int y);

// Pixel columns of rows 0 to rows - 1, from the row labels (one label call per row).
// Returns the number of rows filled, at most kGridSize.
int plotRowColumns(EditorContext& editor, const MapView& view, const PlotFrame& frame,
                   int (&xs)[kGridSize]);

// Colour of curve `column` among `columns`, from blue-grey at the first to red at the last.
platform::Rgb plotCurveColour(int column, int columns);

// Float to pixel, truncating toward zero; values beyond the drawable range (or not numbers,
// which a script can store in a grid) are pinned to its ends instead of overflowing.
int plotPixel(double value);
