// The "3D" view: projection pins, back-to-front order, picking, the selection outline and the
// reference wireframe, and the camera's mouse (drag rotates, wheel zooms, double-click resets).
#include "editor/surface_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "editor/editor_parts.h"
#include "editor/map_selection.h"
#include "editor/surface_test_fixture.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/recording_canvas.h"

namespace {

using platform::DrawOp;
using platform::Point;
using platform::RecordingCanvas;

using SurfaceTest = SurfaceTestOf<EditorParts>;

TEST_F(SurfaceTest, AFlatMapIsOnePlaneOfOneShade) {
  for (auto [yaw, pitch] : {std::pair{0.f, 35.f}, {30.f, 35.f}, {123.f, 60.f}, {270.f, 90.f}}) {
    look(yaw, pitch);
    const RecordingCanvas canvas = paint();
    const auto facets = polygons(canvas);
    ASSERT_EQ(facets.size(), 100u);  // four triangles a cell
    SurfaceProjection pr;
    ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
    // Half-cell steps along the two axes from the first corner: every point of every facet lies
    // on that lattice, as points of one plane do.
    const SurfacePoint o = pr.project(-0.5, -0.5, -6), u = pr.project(0, -0.5, -6), v = pr.project(-0.5, 0, -6);
    for (const DrawOp* f : facets) {
      EXPECT_EQ(f->colour, facets[0]->colour) << yaw;
      ASSERT_EQ(f->points.size(), 3u);
      for (Point p : f->points) {
        // Solve p = o + a (u - o) + b (v - o) and check a, b are whole half-cell steps.
        const double ux = u.x - o.x, uy = u.y - o.y, vx = v.x - o.x, vy = v.y - o.y;
        const double det = ux * vy - uy * vx;
        ASSERT_NE(det, 0) << pitch;
        const double a = ((p.x - o.x) * vy - (p.y - o.y) * vx) / det;
        const double b = (ux * (p.y - o.y) - uy * (p.x - o.x)) / det;
        EXPECT_NEAR(a, std::round(a), 0.1) << yaw << " " << pitch;
        EXPECT_NEAR(b, std::round(b), 0.1) << yaw << " " << pitch;
      }
    }
  }
}

TEST_F(SurfaceTest, ASingleRaisedCellPeaksWhereItShould) {
  view.grid[3][1] = 55;  // right of the middle and farther than it, at the upper limit
  // World: x 0.4, y 0.4 (row 0 lies far at yaw 0), height 0.5; pitch 35 degrees.
  struct Case { float yaw; Point peak; };
  const Case cases[] = {
      {0, {248, 123}},    // right and far
      {90, {152, 123}},   // turned a quarter: left and far
      {180, {152, 178}},  // turned half: left and near
  };
  for (const Case& k : cases) {
    look(k.yaw, 35);
    const RecordingCanvas canvas = paint();
    int raised = 0, top = 1 << 30;
    for (const DrawOp* f : polygons(canvas)) {
      for (Point p : f->points) top = std::min(top, p.y);
      if (f->colour.r > f->colour.b) {  // the raised cell's red, shaded
        ++raised;
        EXPECT_EQ(f->points[0], k.peak) << k.yaw;
      }
    }
    EXPECT_EQ(raised, 4) << k.yaw;
    EXPECT_EQ(top, k.peak.y) << k.yaw;
  }
}

TEST_F(SurfaceTest, CellsAreDrawnBackToFront) {
  // Which cells come first at each yaw: far rows at 0, far columns at 90, near rows at 180.
  struct Case { float yaw; int (*key)(std::pair<int, int>); };
  const Case cases[] = {
      {0, [](std::pair<int, int> c) { return c.second; }},
      {90, [](std::pair<int, int> c) { return 4 - c.first; }},
      {180, [](std::pair<int, int> c) { return 4 - c.second; }},
  };
  for (const Case& k : cases) {
    look(k.yaw, 35);
    int last = -1;
    const RecordingCanvas canvas = paint();
    for (const DrawOp* f : polygons(canvas)) {
      const int key = k.key(cellAt(f->points[0]));
      EXPECT_GE(key, last) << k.yaw;
      last = key;
    }
  }
  // On an uneven map too: every cell's centre lies no nearer than the next one's.
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) view.grid[c][r] = static_cast<float>((c * 7 + r * 3) % 11) * 5 - 6;
  look(30, 35);
  SurfaceProjection pr;
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  double previous = 1e9;
  const RecordingCanvas canvas = paint();
  const auto facets = polygons(canvas);
  for (std::size_t i = 0; i < facets.size(); i += 4) {
    const auto [c, r] = cellAt(facets[i]->points[0]);
    const double depth = pr.project(c, r, view.grid[c][r]).depth;
    EXPECT_LE(depth, previous + 1e-9);
    previous = depth;
  }
}

TEST_F(SurfaceTest, PickingFindsTheFrontMostCellUnderThePointer) {
  look(0, 10);
  SurfaceProjection pr;
  for (int c = 0; c < 5; ++c) view.grid[c][0] = 55;  // the far row raised
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  const SurfacePoint far = pr.project(2, 0, 55);
  const SurfacePoint mid = pr.project(3, 2, -6);
  CellHit hit = surfaceCellAt(objects->editor, view, static_cast<int>(far.x), static_cast<int>(far.y));
  EXPECT_EQ(std::pair(hit.x, hit.y), std::pair(2, 0));
  hit = surfaceCellAt(objects->editor, view, static_cast<int>(mid.x), static_cast<int>(mid.y));
  EXPECT_EQ(std::pair(hit.x, hit.y), std::pair(3, 2));
  hit = surfaceCellAt(objects->editor, view, 5, 5);  // beside the map
  EXPECT_EQ(hit.x, -1);
  // A spike in the front row hides the far row behind it (the heights now span -6 to 200).
  view.grid[2][4] = 200;
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  const SurfacePoint hidden = pr.project(2, 0, 55);
  hit = surfaceCellAt(objects->editor, view, static_cast<int>(hidden.x), static_cast<int>(hidden.y));
  EXPECT_EQ(std::pair(hit.x, hit.y), std::pair(2, 4));
}

TEST_F(SurfaceTest, SelectionOutlinedReferenceWiredLabelsAndLivePoint) {
  look(0, 35);
  view.selection[1][2] = 1;
  view.liveX = 1;
  view.liveY = 1;
  view.liveXFraction = 255;  // on cell [2][1]
  for (const DrawOp& op : paint().ops) EXPECT_NE(op.kind, DrawOp::FillRect);  // no live data yet
  view.liveShown = true;
  const RecordingCanvas canvas = paint();
  int outlines = 0;
  std::set<std::string> texts;
  for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
    const DrawOp& op = canvas.ops[i];
    if (op.kind == DrawOp::Text) texts.insert(op.text);
    if (op.kind != DrawOp::Polyline) continue;
    ++outlines;
    ASSERT_EQ(op.points.size(), 5u);
    EXPECT_EQ(op.points[0], op.points[4]);  // closed round the cell
    EXPECT_EQ(op.pen.width, 2);
    // Right after the selected cell's own four facets.
    ASSERT_GE(i, 4u);
    for (std::size_t k = i - 4; k < i; ++k) EXPECT_EQ(cellAt(canvas.ops[k].points[0]), std::pair(1, 2));
  }
  EXPECT_EQ(outlines, 1);
  for (const char* label : {"C0", "C4", "R0", "R4", "in/Hg", "RPM"}) EXPECT_EQ(texts.count(label), 1u) << label;
  // The live marker: a white square in a black one, at the projected live point.
  SurfaceProjection pr;
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  const SurfacePoint live = pr.project(2, 1, -6);
  const int lx = static_cast<int>(std::lround(live.x)), ly = static_cast<int>(std::lround(live.y));
  EXPECT_NE(canvas.fillAt({lx - 4, ly - 4, lx + 4, ly + 4}), nullptr);
  EXPECT_NE(canvas.fillAt({lx - 2, ly - 2, lx + 2, ly + 2}), nullptr);

  // While comparing, the reference: one line a row and one a column through its values.
  objects->reference.loaded = true;
  objects->reference.grids[kIgnLo][3][3] = 20;
  int wires = 0;
  bool throughReference = false;
  const SurfacePoint bump = pr.project(3, 3, 20);
  for (const DrawOp& op : paint().ops) {
    if (op.kind != DrawOp::Polyline || op.pen.width != 1) continue;
    ++wires;
    for (Point p : op.points)
      throughReference |= p == Point{static_cast<int>(std::lround(bump.x)), static_cast<int>(std::lround(bump.y))};
  }
  EXPECT_EQ(wires, 10);
  EXPECT_TRUE(throughReference);
}

TEST_F(SurfaceTest, ClickSelectsDragRotatesWheelZoomsDoubleClickResets) {
  look(0, 35);
  SurfaceProjection pr;
  ASSERT_TRUE(surfaceProjectionOf(view, camera(), pr));
  const SurfacePoint a = pr.project(1, 1, -6), b = pr.project(3, 2, -6);
  const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y);
  const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
  view.selection[0][0] = 1;
  // A click, even one that wanders two pixels, selects only the cell under it.
  surfaceMouseDown(objects->editor, view, ax, ay);
  surfaceMouseMove(objects->editor, view, ax + 2, ay - 2);
  surfaceMouseUp(objects->editor, view, ax, ay, false);
  EXPECT_EQ(selectionBox(view).xmin, 1);
  EXPECT_EQ(view.selection[0][0], 0);
  EXPECT_EQ(view.selection[1][1], 1);
  // Ctrl adds.
  surfaceMouseDown(objects->editor, view, bx, by);
  surfaceMouseUp(objects->editor, view, bx, by, true);
  EXPECT_EQ(view.selection[1][1], 1);
  EXPECT_EQ(view.selection[3][2], 1);
  EXPECT_FLOAT_EQ(camera().yaw, 0);

  // A drag rotates and selects nothing: right turns the yaw, down raises the pitch.
  surfaceMouseDown(objects->editor, view, 100, 100);
  surfaceMouseMove(objects->editor, view, 140, 120);
  EXPECT_FLOAT_EQ(camera().yaw, 20);
  EXPECT_FLOAT_EQ(camera().pitch, 45);
  surfaceMouseMove(objects->editor, view, 100 - 60, 100 + 400);  // yaw all round, pitch stops at 90
  EXPECT_FLOAT_EQ(camera().yaw, 330);
  EXPECT_FLOAT_EQ(camera().pitch, 90);
  surfaceMouseMove(objects->editor, view, 100 + 720, 100 - 400);
  EXPECT_FLOAT_EQ(camera().yaw, 0);
  EXPECT_FLOAT_EQ(camera().pitch, 10);
  surfaceMouseUp(objects->editor, view, 100 + 720, 100 - 400, false);
  EXPECT_EQ(view.selection[1][1], 1);
  EXPECT_EQ(view.selection[3][2], 1);

  // The wheel: whole notches zoom, half notches add up; zoom stays within its range.
  surfaceWheel(objects->editor, view, kWheelNotch);
  EXPECT_FLOAT_EQ(camera().zoom, 1.15f);
  surfaceWheel(objects->editor, view, -kWheelNotch / 2);
  EXPECT_FLOAT_EQ(camera().zoom, 1.15f);
  surfaceWheel(objects->editor, view, -kWheelNotch / 2);
  EXPECT_FLOAT_EQ(camera().zoom, 1.0f);
  surfaceWheel(objects->editor, view, 40 * kWheelNotch);
  EXPECT_FLOAT_EQ(camera().zoom, kSurfaceMaxZoom);
  surfaceReset(objects->editor, view);
  EXPECT_FLOAT_EQ(camera().zoom, 1);
  EXPECT_FLOAT_EQ(camera().yaw, kSurfaceDefaultYaw);
  EXPECT_FLOAT_EQ(camera().pitch, kSurfaceDefaultPitch);
}

TEST_F(SurfaceTest, HeightsSpanTheMapsOwnValues) {
  double lower = 0, range = 0;
  heightSpanOf(view, lower, range);  // flat: a tenth of the limits' 61, centred
  EXPECT_DOUBLE_EQ(lower, -6 - 3.05);
  EXPECT_DOUBLE_EQ(range, 6.1);
  view.grid[1][1] = 30;
  view.grid[2][2] = std::nanf("");  // left out
  heightSpanOf(view, lower, range);
  EXPECT_DOUBLE_EQ(lower, -6);
  EXPECT_DOUBLE_EQ(range, 36);
}

TEST_F(SurfaceTest, NothingWithoutSizeOrCellsAndOddValuesStayInside) {
  view.clientWidth = 0;
  EXPECT_TRUE(paint().ops.empty());
  EXPECT_EQ(surfaceCellAt(objects->editor, view, 200, 200).x, -1);
  view.clientWidth = 400;
  view.columns = 0;
  EXPECT_TRUE(paint().ops.empty());
  view.columns = 32;
  view.rows = 32;
  view.grid[0][0] = std::nanf("");
  view.grid[1][0] = 1e30f;
  view.grid[2][0] = -INFINITY;
  for (const DrawOp& op : paint().ops)
    for (Point p : op.points) {
      EXPECT_GT(p.x, -400);
      EXPECT_LT(p.x, 800);
      EXPECT_GT(p.y, -400);
      EXPECT_LT(p.y, 800);
    }
}

}  // namespace
