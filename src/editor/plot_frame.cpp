// 2D plot geometry and curve colours.
#include "editor/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "editor/editor_context.h"

namespace {

// Far outside any window, still far inside int: a pinned point is simply not visible.
constexpr double kPixelLimit = 1 << 20;

constexpr float kPixelsPerRpm = 0.00011111111f;  // 1 / 9000 per pixel of plot width
constexpr float kBaselineValue = -6.0f;          // lies on the baseline in every view
constexpr int kLowestSpeed = 500;

int round16(int a) { return 16 * (a / 16) + (a % 16 >= 8 ? 16 : 0); }

std::uint8_t channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

int plotPixel(double value) {
  if (!(value > -kPixelLimit)) return static_cast<int>(-kPixelLimit);  // also not a number
  if (value > kPixelLimit) return static_cast<int>(kPixelLimit);
  return static_cast<int>(value);
}

bool plotFrameOf(const MapView& view, PlotFrame& frame) {
  frame = PlotFrame{};
  if (view.clientWidth <= 0 || view.clientHeight <= 0) return false;
  frame.width = view.clientWidth;
  frame.height = view.clientHeight;
  frame.xscale = static_cast<float>(frame.width - 100) * kPixelsPerRpm;
  // H of 20 or less leaves no height for values, equal limits no range: no value scale then,
  // rather than a division by zero.
  const float range = view.upperLimit - view.lowerLimit;
  if (frame.height > 20 && range > 0 && std::isfinite(range)) {
    frame.yscale = range / static_cast<float>(frame.height - 20);
    frame.hasValueScale = std::isfinite(frame.yscale) && frame.yscale > 0;
  }
  return true;
}

int plotRowX(const PlotFrame& frame, int rpm) {
  return plotPixel(static_cast<float>(std::max(kLowestSpeed, rpm)) * frame.xscale);
}

int plotValueY(const PlotFrame& frame, float value) {
  if (!frame.hasValueScale) return frame.height - 45;
  const float fromTop =
      static_cast<float>(frame.height - 20) - (value - kBaselineValue) / frame.yscale;
  return plotPixel(fromTop) - 25;
}

float plotValueAtY(const PlotFrame& frame, int y) {
  return static_cast<float>(frame.height - y - 45) * frame.yscale + kBaselineValue;
}

int plotRowColumns(EditorContext& editor, const MapView& view, const PlotFrame& frame,
                   int (&xs)[kGridSize]) {
  const int rows = std::clamp(view.rows, 0, kGridSize);
  for (int r = 0; r < rows; ++r) {
    const char* label = view.functions.rowLabel ? view.functions.rowLabel(editor, r) : nullptr;
    xs[r] = plotRowX(frame, label ? labelNumber(label) : 0);
  }
  return rows;
}

platform::Rgb plotCurveColour(int column, int columns) {
  const float f = columns > 0 ? static_cast<float>(column) / static_cast<float>(columns) : 0.0f;
  const int red = round16(static_cast<int>(255 * f)) + 48;
  const int green = round16(static_cast<int>(64 * f)) + 48;
  const int blue = round16(static_cast<int>(32 * f) + static_cast<int>(128 * (1 - f))) + 48;
  return {channel(red), channel(green), channel(blue)};
}
