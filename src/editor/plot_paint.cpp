// 2D plot painting.
#include "editor/plot_paint.h"

#include <algorithm>
#include <cstdio>

#include "editor/editor_context.h"
#include "editor/plot_frame.h"
#include "editor/reference_rom.h"
#include "platform/number_text.h"

namespace {

using platform::Canvas;
using platform::Pen;
using platform::Point;
using platform::Rect;
using platform::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kSelectedMarker{255, 0, 0};
constexpr Rgb kMarker{255, 255, 255};
constexpr Pen kGridPen{kBlack, 1, platform::PenStyle::Solid};

int roundToHundred(int speed) {
  const int rest = speed % 100;
  return speed - rest + (rest >= 50 ? 100 : 0);
}

// Vertical lines every 1000 rpm, labelled with their speed; none at the left edge.
void paintSpeedGrid(const PlotFrame& frame, Canvas& canvas) {
  const int step = plotPixel(1000.0f * frame.xscale);
  if (step < 1) return;  // narrower than 109 pixels: a step of 0 would never advance
  char text[16];
  for (int x = step; x < frame.width - 100; x += step) {
    canvas.line({x, 25}, {x, frame.height - 45}, kGridPen);
    const int speed = roundToHundred(plotPixel(static_cast<float>(x) / frame.xscale));
    std::snprintf(text, sizeof text, "%d", speed);
    canvas.text(x, frame.height - 25, text);
  }
}

// Horizontal lines every tenth of the value range, labelled from the view's lower limit.
void paintValueGrid(const MapView& view, const PlotFrame& frame, Canvas& canvas) {
  const double range = static_cast<double>(view.upperLimit - view.lowerLimit);
  const int step = plotPixel(range * 0.1 / frame.yscale);
  if (step < 1) return;  // lower than 30 pixels: a step of 0 would never advance
  char text[48];
  for (int y = 0; y < frame.height - 20; y += step) {
    const int at = frame.height - 45 - y;
    canvas.line({50, at}, {frame.width - 100, at}, kGridPen);
    platform::fixedText(static_cast<double>(static_cast<float>(y) * frame.yscale + view.lowerLimit),
                        2, 0, text, sizeof text);  // "%2.0f"
    canvas.text(20, frame.height - 55 - y, text);
  }
}

// A 6 x 6 marker: a one-pixel outline in the previous curve's colour round its fill.
void paintMarker(Canvas& canvas, Point at, Rgb outline, bool selected) {
  canvas.fillRect(Rect{at.x - 3, at.y - 3, at.x + 3, at.y + 3}, outline);
  canvas.fillRect(Rect{at.x - 2, at.y - 2, at.x + 2, at.y + 2},
                  selected ? kSelectedMarker : kMarker);
}

void paintCurves(EditorContext& editor, const MapView& view, const PlotFrame& frame, Canvas& canvas) {
  int xs[kGridSize];
  // Every row of the view is drawn: the point list holds as many rows as a view can have.
  const int rows = plotRowColumns(editor, view, frame, xs);
  const int columns = std::clamp(view.columns, 0, kGridSize);
  Point points[kGridSize];
  Rgb outline = kBlack;  // the markers of column 0 take the default pen
  char legend[64];
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      points[r] = {xs[r], plotValueY(frame, view.grid[c][r])};
      paintMarker(canvas, points[r], outline, view.selection[c][r] != 0);
    }
    // The label sets the boost label flag that picks the legend's unit.
    const char* label = view.functions.columnLabel ? view.functions.columnLabel(editor, c) : nullptr;
    const char* unit = editor.mapLabels.boostLabelFlag ? "psi" : "In/Hg";
    const Pen pen{plotCurveColour(c, columns), 1, platform::PenStyle::Solid};
    if (rows > 0 && comparing(editor.reference)) {
      // The reference's curve under the document's, dashed in the same colour.
      Point reference[kGridSize];
      for (int r = 0; r < rows; ++r)
        reference[r] = {xs[r], plotValueY(frame, referenceValue(editor.reference, view, c, r))};
      canvas.polyline(reference, rows, Pen{pen.colour, 1, platform::PenStyle::Dash});
    }
    if (rows > 0) {
      canvas.polyline(points, rows, pen);
      if (label) {
        std::snprintf(legend, sizeof legend, "%s %s", label, unit);
        const Point last = points[rows - 1];
        canvas.text(last.x + 10, last.y - 10, legend);
      }
    }
    outline = pen.colour;
  }
}

}  // namespace

void paintPlot(EditorContext& editor, const MapView& view, Canvas& canvas) {
  PlotFrame frame;
  if (!plotFrameOf(view, frame)) return;
  paintSpeedGrid(frame, canvas);
  // Without a value scale (no height left, or equal limits) no value has a place: the plot
  // shows its speed grid only, and no marker can be hit.
  if (!frame.hasValueScale) return;
  paintValueGrid(view, frame, canvas);
  paintCurves(editor, view, frame, canvas);
}
