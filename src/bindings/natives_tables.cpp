// The table natives: resize, populate and dump the map views, read and write their cells,
// and the two generators of boost fuel and ignition retard columns.
#include <cstdio>

#include "bindings/natives.h"
#include "editor/map_hooks.h"
#include "editor/map_view.h"
#include "editor/table_tools.h"
#include "script/argument_readings.h"
#include "shell/app.h"

namespace {

// Cells [x][y] exist for x and y from 0 to 31; a script naming another is told in "script.log".
bool cellInGrid(App& app, const char* native, int x, int y) {
  if (x >= 0 && x < kGridSize && y >= 0 && y < kGridSize) return true;
  char line[128];
  std::snprintf(line, sizeof line, "Error: %s: no cell [%d][%d], cells run from 0 to 31", native, x, y);
  logScriptProblem(app.engine, line);
  return false;
}

}  // namespace

double nativeResizeTable(App& app, const NativeArgs& args) {
  MapView* view = mapViewOf(app.editor, integerReading(args.text[2]));
  if (!view) return 0;
  bind(app.editor, *view, view->dataPosition, integerReading(args.text[0]), integerReading(args.text[1]));
  return 1;
}

double nativePopulateTables(App& app, const NativeArgs&) {
  populateAll(app.editor);
  return 0;
}

double nativeDumpTableBuffers(App& app, const NativeArgs&) {
  dumpAll(app.editor);
  return 0;
}

double nativeGetTableValue(App& app, const NativeArgs& args) {
  int x = integerReading(args.text[0]);
  int y = integerReading(args.text[1]);
  MapView* view = mapViewOf(app.editor, integerReading(args.text[2]));
  if (!view || !cellInGrid(app, "gettablevalue", x, y)) return 0;
  return view->grid[x][y];
}

double nativeSetTableValue(App& app, const NativeArgs& args) {
  int x = integerReading(args.text[0]);
  int y = integerReading(args.text[1]);
  int table = integerReading(args.text[2]);
  float value = toSingle(decimalReading(args.text[3]));
  MapView* view = mapViewOf(app.editor, table);
  MapGrid* grid = view ? &view->grid : liveLogOf(app.editor, table);
  if (!grid || !cellInGrid(app, "settablevalue", x, y)) return 0;
  (*grid)[x][y] = value;
  return value;
}

double nativeSetBoostFuelMaps(App& app, const NativeArgs& args) {
  setBoostFuelMaps(app.editor, integerReading(args.text[0]));
  return 0;
}

double nativeSetIgnitionRetard(App& app, const NativeArgs& args) {
  setIgnitionRetard(app.editor, toSingle(decimalReading(args.text[0])));
  return 0;
}
