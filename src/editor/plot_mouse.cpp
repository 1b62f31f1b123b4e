// 2D plot mouse handling.
#include "editor/plot_mouse.h"

#include <algorithm>
#include <cstring>

#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "editor/plot_frame.h"

namespace {

void clearSelection(MapView& view) { std::memset(view.selection, 0, sizeof view.selection); }

}  // namespace

bool plotHitTest(EditorContext& editor, const MapView& view, int x, int y, PlotHit& hit) {
  hit = PlotHit{};
  PlotFrame frame;
  // Markers are drawn only with a value scale; without one there is nothing to hit.
  if (!plotFrameOf(view, frame) || !frame.hasValueScale) return false;
  int xs[kGridSize];
  const int rows = plotRowColumns(editor, view, frame, xs);
  const int columns = std::clamp(view.columns, 0, kGridSize);
  for (int r = 0; r < rows; ++r) {
    if (x < xs[r] - 3 || x >= xs[r] + 3) continue;
    for (int c = 0; c < columns; ++c) {
      const int py = plotValueY(frame, view.grid[c][r]);
      if (y >= py - 3 && y < py + 3) {
        hit.column = c;
        hit.row = r;
        return true;
      }
    }
  }
  return false;
}

void plotMouseDown(EditorContext& editor, MapView& view, int x, int y, bool ctrl) {
  // Press to release is one edit, however far the points travel.
  beginGesture(editor, &view);
  view.dragAnchorX = view.dragPointX = x;
  view.dragAnchorY = view.dragPointY = y;
  PlotHit hit;
  if (!plotHitTest(editor, view, x, y, hit)) return;  // beside every marker: no selection changes
  const std::uint8_t was = view.selection[hit.column][hit.row];
  if (!ctrl) clearSelection(view);
  view.selection[hit.column][hit.row] = was == 0 ? 1 : 0;
  repaintView(editor, view, false);  // the point shows its new state before it moves
}

void plotMouseMove(EditorContext& editor, MapView& view, int x, int y) {
  if (view.dragAnchorX == -1) return;
  // Another edit in the middle of the drag ended its step; the rest of the drag is one more.
  beginGesture(editor, &view);
  view.dragPointX = x;
  view.dragPointY = y;
  PlotFrame frame;
  if (plotFrameOf(view, frame) && frame.hasValueScale) {
    const float value = plotValueAtY(frame, y);
    const int columns = std::clamp(view.columns, 0, kGridSize);
    const int rows = std::clamp(view.rows, 0, kGridSize);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r)
        if (view.selection[c][r]) view.grid[c][r] = value;
  }
  repaintView(editor, view, true);
}

void plotMouseUp(EditorContext& editor, MapView& view, int x, int y, bool ctrl) {
  (void)x;
  (void)y;
  view.dragAnchorX = view.dragAnchorY = -1;
  view.dragPointX = view.dragPointY = -1;
  if (!ctrl) clearSelection(view);
  endGesture(editor, &view);
  repaintView(editor, view, false);
}
