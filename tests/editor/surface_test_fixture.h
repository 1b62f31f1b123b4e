// The "3D" view's test layout: a flat 5 x 5 ignition map in a 400 x 400 window, with
// labels C0.., R0.. and helpers that paint, project and pick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "editor/editor_context.h"
#include "editor/surface_view.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/recording_canvas.h"

inline const char* columnName(EditorContext& editor, int i) {
  if (i < 0) return "in/Hg";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "C%d", i);
  return editor.mapLabels.text;
}

inline const char* rowName(EditorContext& editor, int i) {
  if (i < 0) return "RPM";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "R%d", i);
  return editor.mapLabels.text;
}

// An ignition map (limits -6 to 55) of 5 x 5 cells, flat at -6, in a 400 x 400 window:
// 120 pixels a world unit, 0.4 world units a cell, the centre at (200, 200). Over the editor's
// objects alone (EditorParts), or over a whole App for the shell's status bar.
template <typename Objects>
class SurfaceTestOf : public ::testing::Test {
 protected:
  SurfaceTestOf() : objects(std::make_unique<Objects>()), view(objects->views[kIgnLo]) {
    setUpMapViews(objects->editor);
    objects->window = &window;
    view.functions.columnLabel = columnName;
    view.functions.rowLabel = rowName;
    view.columns = view.rows = 5;
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 5; ++r) view.grid[c][r] = -6;
    view.clientWidth = view.clientHeight = 400;
    view.liveX = view.liveY = 20;  // no live point
  }

  void look(float yaw, float pitch) {
    camera().yaw = yaw;
    camera().pitch = pitch;
  }
  SurfaceCamera& camera() { return surfaceCameraOf(objects->editor, view); }

  platform::RecordingCanvas paint() {
    platform::RecordingCanvas canvas;
    paintSurface(objects->editor, view, canvas);
    return canvas;
  }
  static std::vector<const platform::DrawOp*> polygons(const platform::RecordingCanvas& canvas) {
    std::vector<const platform::DrawOp*> out;
    for (const platform::DrawOp& op : canvas.ops)
      if (op.kind == platform::DrawOp::Polygon) out.push_back(&op);
    return out;
  }
  // The cell whose centre the projection puts nearest to `p`.
  std::pair<int, int> cellAt(platform::Point p) {
    SurfaceProjection pr;
    EXPECT_TRUE(surfaceProjectionOf(view, camera(), pr));
    std::pair<int, int> best{-1, -1};
    double nearest = 1e9;
    for (int c = 0; c < view.columns; ++c)
      for (int r = 0; r < view.rows; ++r) {
        const SurfacePoint s = pr.project(c, r, view.grid[c][r]);
        const double d = std::hypot(s.x - p.x, s.y - p.y);
        if (d < nearest) nearest = d, best = {c, r};
      }
    return best;
  }

  std::unique_ptr<Objects> objects;
  MapView& view;
  platform::MemoryMainWindow window;
};
