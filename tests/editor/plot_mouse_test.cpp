// Picking and dragging points in the 2D plot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/plot_frame.h"
#include "editor/plot_mouse.h"
#include "editor/plot_paint.h"
#include "plot_view_fixture.h"

using platform::DrawOp;
using platform::Point;
using platform::RecordingCanvas;
using plot_test::PlotFixture;

namespace {

// Where the marker of cell [c][r] is drawn.
Point markerOf(PlotFixture& f, int c, int r) {
  PlotFrame frame;
  EXPECT_TRUE(plotFrameOf(f.view(), frame));
  return {plotRowX(frame, plot_test::rowRpm[r]), plotValueY(frame, f.view().grid[c][r])};
}

// The height of the value-grid line whose label reads `label`, or -1.
int lineLabelled(PlotFixture& f, const std::string& label) {
  RecordingCanvas canvas;
  paintPlot(f.parts->editor, f.view(), canvas);
  for (const DrawOp& op : canvas.ops)
    if (op.kind == DrawOp::Text && op.at.x == 20 && op.text == label) return op.at.y + 10;
  return -1;
}

int selectedCount(const MapView& view) {
  int n = 0;
  for (auto& column : view.selection)
    for (std::uint8_t b : column) n += b ? 1 : 0;
  return n;
}

void drag(PlotFixture& f, Point from, int toY, bool ctrl) {
  plotMouseDown(f.parts->editor, f.view(), from.x, from.y, ctrl);
  plotMouseMove(f.parts->editor, f.view(), from.x, (from.y + toY) / 2);
  plotMouseMove(f.parts->editor, f.view(), from.x, toY);
  plotMouseUp(f.parts->editor, f.view(), from.x, toY, ctrl);
}

}  // namespace

TEST(PlotMouse, DraggingAnIgnitionPointToTheLineLabelled10SetsAbout10) {
  PlotFixture f(4, 8, 1000, 88);  // small enough for a value line labelled 10
  f.parts->document.saved = true;
  f.parts->history.suspended = false;
  const int line = lineLabelled(f, "10");
  ASSERT_GE(line, 0);
  drag(f, markerOf(f, 0, 2), line, false);
  EXPECT_NEAR(f.view().grid[0][2], 10.0f, 0.5f);
  EXPECT_EQ(f.view().grid[1][2], 0);  // under the same marker place, but not the hit one
  EXPECT_EQ(selectedCount(f.view()), 0);   // released without Ctrl
  EXPECT_EQ(f.view().dragAnchorX, -1);
  EXPECT_FALSE(f.parts->document.saved);     // a user's edit
  EXPECT_EQ(f.parts->history.newest, 1);      // one step, press to release
  EXPECT_TRUE(f.window.gridRepaints[kIgnLo] > 0);
}

TEST(PlotMouse, InAFuelViewTheSameDragLandsSixBelowTheLabel) {
  PlotFixture f(4, 8, 1000, 400);
  f.makeFuelView();
  RecordingCanvas canvas;
  paintPlot(f.parts->editor, f.view(), canvas);
  const DrawOp* label = nullptr;  // the fourth value label, well above the baseline
  int labels = 0;
  for (const DrawOp& op : canvas.ops)
    if (op.kind == DrawOp::Text && op.at.x == 20 && ++labels == 4) label = &op;
  ASSERT_NE(label, nullptr);
  const float labelled = std::strtof(label->text.c_str(), nullptr);
  ASSERT_GT(labelled, 100.0f);
  drag(f, markerOf(f, 0, 0), label->at.y + 10, false);
  EXPECT_NEAR(f.view().grid[0][0], labelled - 6, 0.5f);
}

TEST(PlotMouse, CtrlCollectsSeveralPointsThatThenMoveTogether) {
  PlotFixture f(4, 8, 1000, 630);
  MapView& v = f.view();
  v.grid[0][1] = 0;
  v.grid[2][3] = 10;
  v.grid[3][5] = 20;
  for (auto [c, r] : {std::pair{0, 1}, {2, 3}}) {
    const Point m = markerOf(f, c, r);
    plotMouseDown(f.parts->editor, v, m.x, m.y, true);
    plotMouseUp(f.parts->editor, v, m.x, m.y, true);
  }
  EXPECT_EQ(selectedCount(v), 2);
  // A third point joins on the press and all three follow the pointer.
  drag(f, markerOf(f, 3, 5), 585 - 360, true);  // value 30: 36 units above the baseline
  EXPECT_EQ(selectedCount(v), 3);
  for (auto [c, r] : {std::pair{0, 1}, {2, 3}, {3, 5}}) EXPECT_NEAR(v.grid[c][r], 30.0f, 0.1f);
  EXPECT_EQ(v.grid[0][1], v.grid[3][5]);  // one value, the one under the pointer

  // Pressing beside the markers with Ctrl keeps the selection and drags it.
  drag(f, Point{30, 30}, 585 - 160, true);
  for (auto [c, r] : {std::pair{0, 1}, {2, 3}, {3, 5}}) EXPECT_NEAR(v.grid[c][r], 10.0f, 0.1f);

  // Ctrl on a selected point deselects it; without Ctrl the release clears everything.
  const Point m = markerOf(f, 2, 3);
  plotMouseDown(f.parts->editor, v, m.x, m.y, true);
  EXPECT_EQ(v.selection[2][3], 0);
  plotMouseUp(f.parts->editor, v, m.x, m.y, true);
  EXPECT_EQ(selectedCount(v), 2);
  plotMouseDown(f.parts->editor, v, m.x, m.y, false);
  EXPECT_EQ(selectedCount(v), 1);  // the pressed point alone
  EXPECT_NE(v.selection[2][3], 0);
  plotMouseUp(f.parts->editor, v, m.x, m.y, false);
  EXPECT_EQ(selectedCount(v), 0);
}

TEST(PlotMouse, PressingBesideTheMarkersAndDraggingChangesNothing) {
  PlotFixture f(4, 8, 1000, 630);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 8; ++r) f.view().grid[c][r] = static_cast<float>(c + r);
  f.parts->document.saved = true;
  MapGrid before;
  std::memcpy(before, f.view().grid, sizeof before);
  for (Point p : {Point{0, 0}, Point{104, 585}, Point{150, 400}, Point{999, 629}}) {
    for (bool ctrl : {false, true}) {
      drag(f, p, 100, ctrl);
      EXPECT_EQ(selectedCount(f.view()), 0);
    }
  }
  EXPECT_EQ(std::memcmp(before, f.view().grid, sizeof before), 0);
  EXPECT_TRUE(f.parts->document.saved);
}

TEST(PlotMouse, HitTestTakesRowsOuterColumnsInner) {
  struct Case { const char* what; int grid[2][2]; PlotHit expected; };
  // Rows 0 and 1 share the 1000 rpm place; value 5 is pressed.
  const Case cases[] = {
      {"row before column", {{20, 5}, {5, 30}}, {1, 0}},  // [1][0] beats [0][1]
      {"first column in a row", {{5, 40}, {5, 30}}, {0, 0}},
      {"only the later row", {{20, 5}, {30, 40}}, {0, 1}},
      {"none", {{20, 30}, {40, 50}}, {-1, -1}},
  };
  for (const Case& k : cases) {
    PlotFixture f(2, 2, 1000, 630);
    plot_test::rowRpm[1] = 1000;
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) f.view().grid[c][r] = static_cast<float>(k.grid[c][r]);
    PlotFrame frame;
    plotFrameOf(f.view(), frame);
    const Point at{100, plotValueY(frame, 5)};
    PlotHit hit;
    EXPECT_EQ(plotHitTest(f.parts->editor, f.view(), at.x, at.y, hit), k.expected.column >= 0) << k.what;
    EXPECT_EQ(hit.column, k.expected.column) << k.what;
    EXPECT_EQ(hit.row, k.expected.row) << k.what;
  }
}

TEST(PlotMouse, MarkerAreaIsSixPixelsRoundItsPoint) {
  PlotFixture f(1, 1, 1000, 630);
  f.view().grid[0][0] = -6;  // on the baseline: (100, 585)
  struct Case { int dx, dy; bool hit; };
  const Case cases[] = {{0, 0, true},  {-3, -3, true}, {2, 2, true},  {3, 0, false},
                        {0, 3, false}, {-4, 0, false}, {0, -4, false}};
  for (const Case& k : cases) {
    PlotHit hit;
    EXPECT_EQ(plotHitTest(f.parts->editor, f.view(), 100 + k.dx, 585 + k.dy, hit), k.hit)
        << k.dx << "," << k.dy;
  }
}

// The plot is painted without the scroll offset a grid may have left, so it is hit without it.
TEST(PlotMouse, AScrolledGridDoesNotShiftThePlotsMarkers) {
  PlotFixture f(1, 1, 1000, 630);
  f.view().grid[0][0] = -6;
  f.view().scrollX = -120;
  PlotHit hit;
  EXPECT_TRUE(plotHitTest(f.parts->editor, f.view(), 100, 585, hit));
}

TEST(PlotMouse, WithoutAValueScaleNothingIsHitOrMoved) {
  PlotFixture f(1, 1, 1000, 20);
  f.view().selection[0][0] = 1;
  f.view().grid[0][0] = 7;
  PlotHit hit;
  EXPECT_FALSE(plotHitTest(f.parts->editor, f.view(), 100, -25, hit));
  drag(f, Point{100, 0}, 5, true);
  EXPECT_EQ(f.view().grid[0][0], 7);
}
