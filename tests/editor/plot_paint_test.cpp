// The 2D plot's draw list: speed and value grids, curves, markers, legends, and the sizes
// and limits that leave no room for a grid or a value scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/plot_frame.h"
#include "editor/plot_paint.h"
#include "plot_view_fixture.h"

using platform::DrawOp;
using platform::Point;
using platform::Rect;
using platform::RecordingCanvas;
using platform::Rgb;
using plot_test::opsOf;
using plot_test::PlotFixture;

namespace {

// Paints the fixture's view into a fresh recording canvas, so each test can look up draw
// operations by kind and position instead of comparing pixels. Change rows, limits or cells before
// calling it, because the result is a record of that one paint.
RecordingCanvas paint(PlotFixture& f) {
  RecordingCanvas canvas;
  paintPlot(f.parts->editor, f.view(), canvas);
  return canvas;
}

// Recognises a speed line by its exact ends: vertical, from y = 25 down to the baseline 45 pixels
// above the bottom. The ends are compared in drawing order, so a line drawn upwards would not
// count.
bool isSpeedLine(const DrawOp& op, int height) {
  return op.kind == DrawOp::Line && op.at.x == op.to.x && op.at.y == 25 && op.to.y == height - 45;
}

// The horizontal counterpart, from x = 50 to 100 pixels short of the right edge.
bool isValueLine(const DrawOp& op, int width) {
  return op.kind == DrawOp::Line && op.at.y == op.to.y && op.at.x == 50 && op.to.x == width - 100;
}

// `size` goes on to the predicate unchanged: pass the height with `isSpeedLine` and the width with
// `isValueLine`.
int count(const RecordingCanvas& c, bool (*is)(const DrawOp&, int), int size) {
  int n = 0;
  for (const DrawOp& op : c.ops) n += is(op, size) ? 1 : 0;
  return n;
}

}  // namespace

// The 900 pixels left of the right margin stand for 9000 rpm, so 1000 rpm is 100 pixels and a
// label reads x * 10. The line that would fall on the margin itself, at x = 900, is not drawn, and
// there is no label at 0.
TEST(PlotPaint, ThousandPixelPlotHasSpeedLinesEveryHundredPixelsUpTo8000) {
  PlotFixture f(4, 8, 1000, 630);
  RecordingCanvas c = paint(f);
  std::vector<int> xs;
  for (const DrawOp& op : c.ops)
    if (isSpeedLine(op, 630)) xs.push_back(op.at.x);
  EXPECT_EQ(xs, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800}));
  for (int x : xs) {
    const DrawOp* label = c.textAt(x, 630 - 25);
    ASSERT_NE(label, nullptr) << x;
    EXPECT_EQ(label->text, std::to_string(x * 10));
  }
  EXPECT_EQ(c.textAt(0, 630 - 25), nullptr);
}

TEST(PlotPaint, SpeedLabelsRoundToTheNearestHundred) {
  // 850 pixels wide: 1000 rpm is 83 pixels, so the lines fall between round speeds.
  PlotFixture f(1, 1, 850, 400);
  RecordingCanvas c = paint(f);
  const char* expected[] = {"1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000"};
  for (int i = 0; i < 8; ++i) {
    // 750 pixels for 9000 rpm make a step of 83.3, cut to 83. The first line therefore stands at
    // 996 rpm and the eighth at 7968, which only rounding turns into 1000 and 8000.
    const DrawOp* label = c.textAt(83 * (i + 1), 400 - 25);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->text, expected[i]);
  }
}

TEST(PlotPaint, ValueGridStartsAtTheLowerLimitEveryTenthOfTheRange) {
  PlotFixture f(1, 1, 600, 520);  // fuel: 1000 over 500 pixels, 2 per pixel, a line every 50
  f.makeFuelView();
  RecordingCanvas c = paint(f);
  // Ten and not eleven: no line is drawn at the upper limit itself, 500 pixels up.
  EXPECT_EQ(count(c, isValueLine, 600), 10);
  for (int i = 0; i < 10; ++i) {
    const int y = 50 * i;
    bool line = false;
    for (const DrawOp& op : c.ops) line |= isValueLine(op, 600) && op.at.y == 520 - 45 - y;
    EXPECT_TRUE(line) << y;
    // A label sits 10 pixels above its line, hence 55 here against 45 for the line.
    const DrawOp* label = c.textAt(20, 520 - 55 - y);
    ASSERT_NE(label, nullptr) << y;
    EXPECT_EQ(label->text, i == 0 ? " 0" : std::to_string(100 * i));  // "%2.0f"
  }
}

TEST(PlotPaint, CurveColoursRunFromBlueToRed) {
  struct Case { int column; Rgb colour; };
  const Case cases[] = {{0, {48, 48, 176}}, {5, {176, 80, 128}}, {9, {255, 112, 96}}};
  // Fixed colours pin the function down first. The painted curves are then compared with the same
  // function, which shows that each one uses its own column number.
  for (const Case& k : cases) EXPECT_EQ(plotCurveColour(k.column, 10), k.colour) << k.column;

  PlotFixture f(10, 3);
  RecordingCanvas c = paint(f);
  auto curves = opsOf(c, DrawOp::Polyline);
  ASSERT_EQ(curves.size(), 10u);
  for (int col = 0; col < 10; ++col) {
    EXPECT_EQ(curves[col]->pen.colour, plotCurveColour(col, 10));
    EXPECT_EQ(curves[col]->pen.width, 1);
    EXPECT_EQ(curves[col]->pen.style, platform::PenStyle::Solid);
  }
}

// The 610 pixels of value height cover the 61 units from -6 to 55. A cell therefore lies (value +
// 6) * 10 pixels above the baseline: 20 gives 260. Points follow the row order, and rows below 500
// rpm share x = 50 instead of being left out.
TEST(PlotPaint, CurvesRunThroughEveryCellOfTheirColumnInRowOrder) {
  PlotFixture f(2, 3, 1000, 630);  // yscale 0.1: a value unit is ten pixels
  plot_test::rowRpm[0] = 0;        // below 500: drawn at the 500 rpm place
  plot_test::rowRpm[1] = 499;
  plot_test::rowRpm[2] = 4000;
  f.view().grid[1][0] = -6;  // the baseline
  f.view().grid[1][1] = 0;
  f.view().grid[1][2] = 20;
  RecordingCanvas c = paint(f);
  auto curves = opsOf(c, DrawOp::Polyline);
  ASSERT_EQ(curves.size(), 2u);
  const int base = 630 - 45;
  EXPECT_EQ(curves[1]->points, (std::vector<Point>{{50, base}, {50, base - 60}, {400, base - 260}}));
}

// A marker is two filled squares, 6 pixels wide with 4 inside, so the outer one shows as a border
// of one pixel. Column 0 has no curve before it and gets a black border, while column 1 gets the
// colour of column 0. The value 4 puts the second marker 100 pixels above the first.
TEST(PlotPaint, MarkersAreRedWhenSelectedAndOutlinedInThePreviousCurvesColour) {
  PlotFixture f(2, 1, 1000, 630);
  f.view().grid[0][0] = -6;
  f.view().grid[1][0] = 4;
  f.view().selection[1][0] = 1;
  RecordingCanvas c = paint(f);
  const int x = 100, y0 = 585, y1 = 485;  // row 0 at 1000 rpm
  const DrawOp* outline0 = c.fillAt(Rect{x - 3, y0 - 3, x + 3, y0 + 3});
  const DrawOp* inside0 = c.fillAt(Rect{x - 2, y0 - 2, x + 2, y0 + 2});
  const DrawOp* outline1 = c.fillAt(Rect{x - 3, y1 - 3, x + 3, y1 + 3});
  const DrawOp* inside1 = c.fillAt(Rect{x - 2, y1 - 2, x + 2, y1 + 2});
  ASSERT_TRUE(outline0 && inside0 && outline1 && inside1);
  EXPECT_EQ(outline0->colour, (Rgb{0, 0, 0}));
  EXPECT_EQ(inside0->colour, (Rgb{255, 255, 255}));
  EXPECT_EQ(outline1->colour, plotCurveColour(0, 2));
  EXPECT_EQ(inside1->colour, (Rgb{255, 0, 0}));
}

TEST(PlotPaint, LegendNamesTheColumnAndItsUnitBesideTheLastPoint) {
  for (bool boost : {false, true}) {
    PlotFixture f(3, 2, 1000, 630);
    plot_test::boostColumns = boost;
    f.view().grid[2][1] = 10;  // last point of column 2: (200, 585 - 160)
    RecordingCanvas c = paint(f);
    // The legend starts 10 pixels right of and 10 above the last point. Row 1 is at 2000 rpm, so x
    // = 200 + 10, and value 10 is (10 + 6) * 10 = 160 pixels up.
    const DrawOp* legend = c.textAt(210, 585 - 160 - 10);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->text, boost ? "2.00 psi" : "2.00 In/Hg");
  }
}

TEST(PlotPaint, EveryRowIsDrawnAlsoBeyondTwentyTwo) {
  PlotFixture f(2, 32, 1000, 630);
  RecordingCanvas c = paint(f);
  auto curves = opsOf(c, DrawOp::Polyline);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0]->points.size(), 32u);
  // Row 31 stands at 32000 rpm, far right of the 1000 pixel plot, and still gets its point. The
  // third frame value is the scale in pixels per rpm, 900 / 9000.
  EXPECT_EQ(curves[1]->points[31].x, plotRowX(PlotFrame{1000, 630, 900 * 0.00011111111f}, 32000));
}

// Sizes and limits that leave a grid without a whole pixel of step, or no value scale at all.
// Every case must finish with a bounded draw list.
TEST(PlotPaint, SmallPlotsAndEqualLimitsDrawWhatHasRoom) {
  struct Case {
    const char* what;
    int width, height;
    float lower, upper;
    int speedLines, valueLines, curves;
  };
  // The speed step is (width - 100) / 9 in whole pixels: 8 / 9 gives 0 and no lines, 9 / 9 gives
  // 1. The value step is a tenth of height - 20, so height 29 gives 0. Losing a grid does not lose
  // the curves. They go only when there is no value scale, that is at height 20 or less or when
  // the upper limit is not above the lower.
  const Case cases[] = {
      {"no width", 0, 400, -6, 55, 0, 0, 0},
      {"no height", 800, 0, -6, 55, 0, 0, 0},
      {"not yet sized", -1, -1, -6, 55, 0, 0, 0},
      {"width 108: speed step under a pixel", 108, 400, -6, 55, 0, 11, 2},
      {"width 109: speed step of one pixel", 109, 400, -6, 55, 8, 11, 2},
      {"width under 100", 60, 400, -6, 55, 0, 11, 2},
      {"height 29: value step under a pixel", 800, 29, -6, 55, 9, 0, 2},
      {"height 20: no value scale", 800, 20, -6, 55, 9, 0, 0},
      {"height 10", 800, 10, -6, 55, 9, 0, 0},
      {"equal limits", 800, 400, 5, 5, 9, 0, 0},
      {"reversed limits", 800, 400, 55, -6, 9, 0, 0},
  };
  for (const Case& k : cases) {
    PlotFixture f(2, 4, k.width, k.height);
    f.view().lowerLimit = k.lower;
    f.view().upperLimit = k.upper;
    RecordingCanvas c = paint(f);
    EXPECT_EQ(count(c, isSpeedLine, k.height), k.speedLines) << k.what;
    EXPECT_EQ(count(c, isValueLine, k.width), k.valueLines) << k.what;
    EXPECT_EQ(opsOf(c, DrawOp::Polyline).size(), static_cast<size_t>(k.curves)) << k.what;
    // Without a size nothing at all is drawn, which is stricter than the three zero counts: labels
    // and fills are ruled out too.
    if (k.width <= 0 || k.height <= 0) {
      EXPECT_TRUE(c.ops.empty()) << k.what;
    }
  }
}

// Converting infinity, NaN or a huge float to an integer is undefined in C++, so the height must
// be limited before the conversion. Limiting keeps the direction: y grows downwards, so infinity
// ends up negative and -1e30 below the plot. For NaN only the bound is checked, not a place.
TEST(PlotPaint, ValuesBeyondAnyPixelArePinnedNotOverflowed) {
  PlotFixture f(1, 3, 1000, 630);
  f.view().grid[0][0] = INFINITY;
  f.view().grid[0][1] = -1e30f;
  f.view().grid[0][2] = NAN;
  RecordingCanvas c = paint(f);
  auto curves = opsOf(c, DrawOp::Polyline);
  ASSERT_EQ(curves.size(), 1u);
  for (const Point& p : curves[0]->points) EXPECT_LE(std::abs(p.y), (1 << 20) + 25);
  EXPECT_LT(curves[0]->points[0].y, 0);  // far above the top
  EXPECT_GT(curves[0]->points[1].y, 630);  // far below the bottom
}
