// The 2D plot of a map view ("2D" mode) as a draw list: speed and value grids with their
// labels, one curve per column with a marker per cell, and a legend at each curve's end.
#pragma once

#include "editor/map_view.h"
#include "platform/canvas.h"

struct EditorContext;

// Paints `view` in client pixels of its window (the plot does not scroll). Draws nothing
// while the window has no size. The background is the window's own.
void paintPlot(EditorContext& editor, const MapView& view, platform::Canvas& canvas);
