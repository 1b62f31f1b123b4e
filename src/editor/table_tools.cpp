// Table tools over the selected cells of a map, and the script-driven boost and retard maps.
#include "editor/table_tools.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "editor/map_encoding.h"
#include "editor/map_hooks.h"
#include "editor/map_selection.h"
#include "platform/main_window.h"
#include "rom/rom_document.h"

namespace {

// The axis values the tools space cells by: rpm(y), the number of a row label, and A(x),
// the raw map-sensor axis byte of a column.
struct Axes {
  // Indexed by grid row here and by grid column in `sensor`. readAxes fills only the entries
  // inside the selection box, so an index outside the box reads an unset value.
  int rpm[kGridSize];
  int sensor[kGridSize];
};

// An axis address outside the pool reads as 0 rather than failing, so callers that divide by the
// byte must test for 0 first.
int sensorByte(EditorContext& editor, std::int64_t axis, int x) {
  std::int64_t at = axis + x;
  return poolRangeValid(at, 1) ? editor.document.pool.bytes[at] : 0;
}

// Calls `rowLabel` without testing it, so the tools check hasLabels before they come here.
void readAxes(EditorContext& editor, MapView& view, const SelectionBox& box, Axes& axes) {
  for (int y = box.ymin; y <= box.ymax; ++y)
    axes.rpm[y] = labelNumber(view.functions.rowLabel(editor, y));
  std::int64_t axis = hookIndex(editor.engine, kHookMapScale);
  for (int x = box.xmin; x <= box.xmax; ++x) axes.sensor[x] = sensorByte(editor, axis, x);
}

bool hasLabels(const MapView& view) {
  return view.functions.rowLabel != nullptr && view.functions.columnLabel != nullptr;
}

// Position of `value` between `first` and `last`; 0 when they are equal.
double fraction(int value, int first, int last) {
  return last == first ? 0.0 : static_cast<double>(value - first) / (last - first);
}

// Gives exactly `a` at t = 0 and `b` at t = 1, which lets the tools pass the end cells through it
// without moving them.
double lerp(double a, double b, double t) { return (1 - t) * a + t * b; }

// Map counts from hooks, kept to the grid.
int hookCount(EditorContext& editor, const char* hook) {
  std::int64_t n = hookIndex(editor.engine, hook);
  // A count outside the grid is logged and then clamped, because the generators use it directly as
  // a loop bound over the grid: -1 becomes 0 and 40 becomes kGridSize.
  if (n >= 0 && n <= kGridSize) return static_cast<int>(n);
  char line[128];
  std::snprintf(line, sizeof line, "Error: %s gave %lld, a map has 0 to 32 columns and rows", hook,
                static_cast<long long>(n));
  logScriptProblem(editor.engine, line);
  return n < 0 ? 0 : kGridSize;
}

// The axis scale both generators use: "getmapsen" times the single-precision 4/7.
double sensorScale(EditorContext& editor) {
  return hookValue(editor.engine, kHookMapSensor) *
         static_cast<double>(static_cast<float>(kMapSensorFactor));
}

}  // namespace

namespace {

// Add and multiply: one cell function over the selected cells, as one edit. A view that
// lacks either cell function is left alone, as by the other tools.
void applyToSelection(EditorContext& editor, MapView& view,
                      void (*apply)(float&, int, int, int, int, float), float operand) {
  // Tested before the EditStep is built, so a view that cannot be edited leaves no step behind.
  // The step in turn must come before the first cell changes, because it records the values as
  // they were.
  if (!view.functions.addToCell || !view.functions.multiplyCell) return;
  EditStep step(editor);
  for (int x = 0; x < view.columns; ++x)
    for (int y = 0; y < view.rows; ++y)
      if (view.selection[x][y]) apply(view.grid[x][y], view.columns, view.rows, x, y, operand);
  repaintView(editor, view, true);
}

}  // namespace

void addToSelection(EditorContext& editor, MapView& view, float amount) {
  applyToSelection(editor, view, view.functions.addToCell, amount);
}

void multiplySelection(EditorContext& editor, MapView& view, float factor) {
  applyToSelection(editor, view, view.functions.multiplyCell, factor);
}

bool percentStep(EditorContext& editor, MapView& view, int code) {
  // Code 4 gives step 0 and the factor 1.01, code 9 gives step 5 and 0.90. The range test must
  // precede the table access.
  int step = code - kFirstPercentStepCode;
  if (step < 0 || step >= kPercentStepCount) return false;
  multiplySelection(editor, view, kPercentStepFactors[step]);
  return true;
}

void interpolate(EditorContext& editor, MapView& view, bool alongRows) {
  if (!view.functions.addToCell || !view.functions.multiplyCell || !hasLabels(view)) return;
  EditStep step(editor);
  SelectionBox box = selectionBox(view);
  // With an empty box no cell changes, but the step has been opened and the repaint below still
  // runs.
  if (!box.empty()) {
    Axes axes;
    readAxes(editor, view, box, axes);
    MapGrid& g = view.grid;
    // The ends are the axis values at the edges of the box, not of the whole map. When they are
    // equal there is no spacing to divide by, and the cells stay as they are.
    int first = alongRows ? axes.rpm[box.ymin] : axes.sensor[box.xmin];
    int last = alongRows ? axes.rpm[box.ymax] : axes.sensor[box.xmax];
    if (last != first) {
      for (int x = box.xmin; x <= box.xmax; ++x) {
        for (int y = box.ymin; y <= box.ymax; ++y) {
          if (!view.selection[x][y] || (x == box.xmin && y == box.ymin)) continue;
          // Works in place: the end cells have fraction 0 or 1 and keep their value, so the cells
          // between them read unchanged ends. The ends are read even if they are not selected
          // themselves. With rows at 1000, 2000 and 4000 rpm and end values 30 and 60, the middle
          // row has fraction 1/3 and becomes 40.
          double v = alongRows ? lerp(g[x][box.ymin], g[x][box.ymax], fraction(axes.rpm[y], first, last))
                               : lerp(g[box.xmin][y], g[box.xmax][y], fraction(axes.sensor[x], first, last));
          g[x][y] = gridValue(v);
        }
      }
    }
  }
  repaintView(editor, view, true);
}

void taper(EditorContext& editor, MapView& view, int xPercent, bool leftToRight, int yPercent,
           bool topToBottom) {
  auto multiply = view.functions.multiplyCell;
  if (!view.functions.addToCell || !multiply || !hasLabels(view)) return;
  EditStep step(editor);
  SelectionBox box = selectionBox(view);
  if (!box.empty()) {
    Axes axes;
    readAxes(editor, view, box, axes);
    // Weights follow the axis values rather than the cell index, so unevenly spaced rows or
    // columns taper in proportion to their real distance.
    int r0 = axes.rpm[box.ymin], r1 = axes.rpm[box.ymax];
    int a0 = axes.sensor[box.xmin], a1 = axes.sensor[box.xmax];
    double X = xPercent, Y = yPercent;
    for (int x = box.xmin; x <= box.xmax; ++x) {
      for (int y = box.ymin; y <= box.ymax; ++y) {
        if (!view.selection[x][y]) continue;
        // A direction whose end values are equal keeps the weight 1, so that only the other
        // direction tapers.
        double rowWeight = 1, columnWeight = 1;
        if (r0 != r1) {
          // The weight runs in a line from 1 at the first row to Y % at the last, or the other way
          // round when `topToBottom` is false. With Y = 80, a row halfway along gets 80 * 0.5 /
          // 100 + 0.5 = 0.9.
          double u = fraction(axes.rpm[y], r0, r1);
          rowWeight = topToBottom ? Y * u / 100 + (1 - u) : u + (1 - u) * Y / 100;
        }
        if (a0 != a1) {
          double v = fraction(axes.sensor[x], a0, a1);
          columnWeight = leftToRight ? X * v / 100 + (1 - v) : v + (1 - v) * X / 100;
        }
        // The two weights multiply, so a cell at 0.9 by row and 0.5 by column is scaled by 0.45.
        multiply(view.grid[x][y], view.columns, view.rows, x, y, gridValue(columnWeight * rowWeight));
      }
    }
  }
  repaintView(editor, view, true);
}

void smooth(EditorContext& editor, MapView& view, int amount) {
  if (!view.functions.addToCell || !view.functions.multiplyCell || !hasLabels(view)) return;
  EditStep step(editor);
  SelectionBox box = selectionBox(view);
  if (!box.empty()) {
    Axes axes;
    readAxes(editor, view, box, axes);
    MapGrid& g = view.grid;
    int r0 = axes.rpm[box.ymin], r1 = axes.rpm[box.ymax];
    int a0 = axes.sensor[box.xmin], a1 = axes.sensor[box.xmax];
    double a = amount;
    // Along an axis whose end values are equal there is no line to move toward: the cell
    // keeps its own value there.
    auto iy = [&](int x, int y) {
      return r0 == r1 ? static_cast<double>(g[x][y])
                      : lerp(g[x][box.ymin], g[x][box.ymax], fraction(axes.rpm[y], r0, r1));
    };
    auto ix = [&](int x, int y) {
      return a0 == a1 ? static_cast<double>(g[x][y])
                      : lerp(g[box.xmin][y], g[box.xmax][y], fraction(axes.sensor[x], a0, a1));
    };
    // `amount` is the percentage of the way from the cell's own value to the line: 0 leaves the
    // cell alone, 100 puts it on the line.
    auto blend = [a](double i, double c) { return i * a / 100 + c * (100 - a) / 100; };

    // First pass: the box's first column is smoothed along the rows and its first row along the
    // columns. Their shared corner stays fixed. A selection of a single row or column is finished
    // here, since the second pass needs both directions.
    for (int x = box.xmin; x <= box.xmax; ++x) {
      for (int y = box.ymin; y <= box.ymax; ++y) {
        if (!view.selection[x][y]) continue;
        if (x == box.xmin && y != box.ymin && box.ymax != box.ymin)
          g[x][y] = gridValue(blend(iy(x, y), g[x][y]));
        else if (y == box.ymin && x != box.xmin && box.xmax != box.xmin)
          g[x][y] = gridValue(blend(ix(x, y), g[x][y]));
      }
    }
    // Second pass, after the edges because `ix` and `iy` read the edge cells just smoothed. The
    // outermost cells of the grid are excluded. The result is the geometric mean of the two
    // blends: a cell of 50 with lines at 60 and 40 and amount 50 blends to 55 and 45, and becomes
    // sqrt(2475), about 49.7.
    if (box.xmin != box.xmax && box.ymin != box.ymax) {
      for (int x = 1; x < view.columns - 1; ++x) {
        for (int y = 1; y < view.rows - 1; ++y) {
          if (!view.selection[x][y]) continue;
          double c = g[x][y];
          double product = blend(ix(x, y), c) * blend(iy(x, y), c);
          // A negative product has no square root: such a cell is left as it is.
          if (product >= 0) g[x][y] = gridValue(std::sqrt(product));
        }
      }
    }
  }
  repaintView(editor, view, true);
}

// A low and a high map of the generators, with the hooks that give their column and row counts.
namespace {
struct GeneratorMap {
  int table;
  const char* columns;
  const char* rows;
};
}  // namespace

// Rebuilds the columns from 9 up out of column 8, which is only read. Each cell is scaled by its
// column's sensor value relative to that of column 8, and by a factor that falls in a line from 1
// at column 9 to `percent` / 100 at the last column.
void setBoostFuelMaps(EditorContext& editor, int percent) {
  const GeneratorMap groups[] = {{kFuelLo, kHookLoColumns, kHookLoRows},
                                 {kFuelHi, kHookHiColumns, kHookHiRows}};
  for (const GeneratorMap& group : groups) {
    int columns = hookCount(editor, group.columns);
    int rows = hookCount(editor, group.rows);
    double g = sensorScale(editor);
    double h = 1 - percent * static_cast<double>(0.01f);
    // Column 9 is the first one written, so a map with fewer than ten columns has nothing to fill.
    if (columns < 10) continue;
    std::int64_t axis = hookIndex(editor.engine, kHookMapScale);
    int a8 = sensorByte(editor, axis, 8);
    // No pressure at column 8 or no sensor scale: no ratio to scale by.
    if (a8 == 0 || g == 0 || !std::isfinite(g)) continue;
    MapGrid& grid = editor.views[group.table].grid;
    for (int x = 9; x < columns; ++x) {
      // Runs from 0 at column 9 to 1 at the last column. With exactly ten columns the divisor
      // would be 0, so the single column takes 0.
      double t = columns == 10 ? 0.0 : static_cast<double>(x - 9) / (columns - 10);
      // Truncated to a whole number before use, and a result of 0 counts as 255, so the column is
      // never scaled to nothing by this value.
      double r = std::trunc(sensorByte(editor, axis, x) * g);
      if (r == 0) r = 255;
      for (int y = 0; y < rows; ++y)
        grid[x][y] = gridValue(static_cast<double>(grid[8][y]) / a8 * (1 - h * t) * r / g);
    }
  }
}

void setIgnitionRetard(EditorContext& editor, float amount) {
  const GeneratorMap groups[] = {{kIgnLo, kHookLoColumns, kHookLoRows},
                                 {kIgnHi, kHookHiColumns, kHookHiRows}};
  for (const GeneratorMap& group : groups) {
    int columns = hookCount(editor, group.columns);
    int rows = hookCount(editor, group.rows);
    double f = sensorScale(editor);
    // Column 9 is the base and column 10 the first one written. This test also keeps the divisor
    // `columns` - 10 above 0.
    if (columns <= 10) continue;
    MapGrid& grid = editor.views[group.table].grid;
    for (int x = 10; x < columns; ++x) {
      // The retard grows in equal steps up to the full amount at the last column: with 16 columns,
      // column 10 takes 1/6 of it and column 15 all of it. It is subtracted from column 9 each
      // time, not from the column before, so the steps do not add up twice.
      double k = f * amount * static_cast<double>(kAtmospherePsi) * (x - 9) / (columns - 10);
      for (int y = 0; y < rows; ++y) grid[x][y] = gridValue(grid[9][y] - k);
    }
  }
}
