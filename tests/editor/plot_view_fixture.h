// A map view set up for plot tests: chosen limits, size and row speeds, labels of our own
// (so no scripts are needed), and a recording main window that counts repaints.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "editor/editor_parts.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/recording_canvas.h"

namespace plot_test {

// The row speeds and the boost flag the test labels report; reset by every fixture.
inline int rowRpm[kGridSize];
inline bool boostColumns = false;

inline const char* rowLabel(EditorContext& editor, int index) {
  if (index < 0) return "RPM";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%d", rowRpm[index]);
  return editor.mapLabels.text;
}

inline const char* columnLabel(EditorContext& editor, int index) {
  editor.mapLabels.boostLabelFlag = boostColumns ? 1 : 0;
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%d.00", index);
  return editor.mapLabels.text;
}

struct PlotFixture {
  std::unique_ptr<EditorParts> parts = std::make_unique<EditorParts>();
  platform::MemoryMainWindow window;

  // An ignition view (limits -6 and 55) of `columns` x `rows`, rows at 1000 rpm steps from 1000.
  explicit PlotFixture(int columns = 4, int rows = 8, int width = 1000, int height = 630) {
    parts->window = &window;
    for (int r = 0; r < kGridSize; ++r) rowRpm[r] = 1000 * (r + 1);
    boostColumns = false;
    for (int t = 0; t < kMapViewCount; ++t) parts->views[t].table = t;
    MapView& v = view();
    v.functions.rowLabel = rowLabel;
    v.functions.columnLabel = columnLabel;
    v.lowerLimit = -6;
    v.upperLimit = 55;
    v.columns = columns;
    v.rows = rows;
    v.clientWidth = width;
    v.clientHeight = height;
    v.viewMode = kMode2D;
  }

  MapView& view() { return parts->views[kIgnLo]; }

  void makeFuelView() {
    view().lowerLimit = 0;
    view().upperLimit = 1000;
  }
};

inline std::vector<const platform::DrawOp*> opsOf(const platform::RecordingCanvas& canvas,
                                                  platform::DrawOp::Kind kind) {
  std::vector<const platform::DrawOp*> out;
  for (const platform::DrawOp& op : canvas.ops)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

}  // namespace plot_test
