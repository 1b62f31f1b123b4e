// The table natives: resize, populate and dump the map views, read and write their cells,
// and the two generators of boost fuel and ignition retard columns.
#include <cstdio>

#include "bindings/bindings_context.h"
#include "bindings/natives.h"
#include "editor/editor_context.h"
#include "editor/map_hooks.h"
#include "editor/map_view.h"
#include "editor/table_tools.h"
#include "script/argument_readings.h"
#include "script/script_engine.h"

namespace {

// Cells [x][y] exist for x and y from 0 to 31; a script naming another is told in "script.log".
bool cellInGrid(BindingsContext& context, const char* native, int x, int y) {
  // Both bounds are tested because the script's numbers index the grid directly, and a negative
  // one would reach memory before it.
  if (x >= 0 && x < kGridSize && y >= 0 && y < kGridSize) return true;
  char line[128];
  // The 31 is written out in the text, so it has to change along with kGridSize.
  std::snprintf(line, sizeof line, "Error: %s: no cell [%d][%d], cells run from 0 to 31", native, x, y);
  logScriptProblem(context.editor.engine, line);
  return false;
}

}  // namespace

double nativeResizeTable(BindingsContext& context, const NativeArgs& args) {
  MapView* view = mapViewOf(context.editor, integerArgument(args, 2));
  if (!view) return 0;
  // Passes the view's own data position back in, so only the two sizes change.
  bind(context.editor, *view, view->dataPosition, integerArgument(args, 0),
       integerArgument(args, 1));
  // 1 tells the script that the table exists; an unknown one gave 0 above.
  return 1;
}

double nativePopulateTables(BindingsContext& context, const NativeArgs&) {
  populateAll(context.editor);
  return 0;
}

double nativeDumpTableBuffers(BindingsContext& context, const NativeArgs&) {
  dumpAll(context.editor);
  return 0;
}

double nativeGetTableValue(BindingsContext& context, const NativeArgs& args) {
  int x = integerArgument(args, 0);
  int y = integerArgument(args, 1);
  MapView* view = mapViewOf(context.editor, integerArgument(args, 2));
  // The view is tested first, so an unknown table gives 0 without a log line, while a bad cell in
  // a known one is logged.
  if (!view || !cellInGrid(context, "gettablevalue", x, y)) return 0;
  return view->grid[x][y];
}

double nativeSetTableValue(BindingsContext& context, const NativeArgs& args) {
  int x = integerArgument(args, 0);
  int y = integerArgument(args, 1);
  int table = integerArgument(args, 2);
  float value = toSingle(decimalArgument(args, 3));
  MapView* view = mapViewOf(context.editor, table);
  // A number that is no map view may still name a live log, which has the same grid type. Only
  // writing falls back this way; gettablevalue reads map views alone.
  MapGrid* grid = view ? &view->grid : liveLogOf(context.editor, table);
  if (!grid || !cellInGrid(context, "settablevalue", x, y)) return 0;
  (*grid)[x][y] = value;
  // The value is already single precision here, so 0.1 comes back as about 0.100000001, unlike in
  // writefloat.
  return value;
}

double nativeSetBoostFuelMaps(BindingsContext& context, const NativeArgs& args) {
  setBoostFuelMaps(context.editor, integerArgument(args, 0));
  return 0;
}

double nativeSetIgnitionRetard(BindingsContext& context, const NativeArgs& args) {
  setIgnitionRetard(context.editor, toSingle(decimalArgument(args, 0)));
  return 0;
}
