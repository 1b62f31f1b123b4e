// The current-cell actions of karvelo-batch, through the keys and the model a user reaches.
#include "shell/batch/batch_cell_actions.h"

#include <cstdio>

#include "editor/cell_entry.h"
#include "editor/cell_status.h"
#include "editor/grid_keys.h"
#include "editor/map_selection.h"
#include "editor/table_tools.h"
#include "shell/page_registry.h"
#include "shell/table_tools_commands.h"

namespace {

int noMap(const char* action) {
  std::fprintf(stderr, "karvelo-batch: %s: the tab shows no map\n", action);
  return 1;
}

// Cell coordinates: any whole number (outside the map prints "unbound").
bool readCoordinate(const char* text, int& value) {
  // The range test runs only after the text was read as an integer. Both limits are excluded:
  // 999999 passes, 1000000 does not.
  return readIntegerField(text, value) && value > -1000000 && value < 1000000;
}

}  // namespace

// Returns 1 when there is no map or no entry can be opened. A text that is no number is a printed
// result instead, with status 0, so that the actions after it can still run.
int typeAction(BatchContext& context, const char* const* args) {
  App& app = context.app;
  MapView* view = currentMapView(app);
  if (!view) return noMap("--type");
  const char* text = args[0];
  // The first character opens the entry, as its key does; the rest is typed into it.
  if (!opensCellEntry(text[0])) {
    std::fprintf(context.out, "type: not a number: %s\n", text);
    std::fflush(context.out);
    return 0;
  }
  // The entry has to be open before setCellEntryText and the Enter key below have something to
  // work on.
  if (!beginCellEntry(app.editor, *view, text[0])) {
    std::fprintf(stderr, "karvelo-batch: --type: the map takes no typing here\n");
    return 1;
  }
  // The whole text is passed, its first character included: for "12.5" the entry is opened with
  // '1' and then given "12.5".
  setCellEntryText(app.editor, *view, text);
  // The call's own result is not looked at; whether Enter took the text shows in view->entry.open
  // afterwards.
  routeKeyDown(app, kKeyEnter, false, false);
  if (view->entry.open) {
    // Not a number: nothing changed; the entry is left as Escape leaves it.
    std::fprintf(context.out, "type: not a number: %s\n", text);
    std::fflush(context.out);
    routeKeyDown(app, kKeyEscape, false, false);
  }
  return 0;
}

// Only the validity counts here, so both coordinates are read into the same variable;
// printCellAction reads them again.
bool acceptsPrintCell(const char* const* args) {
  int value;
  return readCoordinate(args[0], value) && readCoordinate(args[1], value);
}

int printCellAction(BatchContext& context, const char* const* args) {
  App& app = context.app;
  MapView* view = currentMapView(app);
  if (!view) return noMap("--print-cell");
  int x = 0, y = 0;
  // The results can be ignored, as acceptsPrintCell has already read the same two texts with the
  // same function.
  readCoordinate(args[0], x);
  readCoordinate(args[1], y);
  // Read only when storedCellOf returns true; otherwise the cell prints as "unbound", still with
  // status 0.
  StoredCell cell;
  if (storedCellOf(app.editor, *view, x, y, cell))
    std::fprintf(context.out, "cell %d %d value %.9g stored %.9g address %04X byte %02X\n", x, y,
                 static_cast<double>(cell.value), static_cast<double>(cell.stored),
                 static_cast<unsigned>(cell.address), static_cast<unsigned>(cell.byte));
  else
    std::fprintf(context.out, "cell %d %d unbound\n", x, y);
  std::fflush(context.out);
  return 0;
}

int printSelectionAction(BatchContext& context, const char* const*) {
  App& app = context.app;
  MapView* view = currentMapView(app);
  if (!view) return noMap("--print-selection");
  const SelectionBox box = selectionBox(*view);
  // Without a selection the current cell is still printed, since the view keeps it apart from the
  // box.
  if (box.empty())
    std::fprintf(context.out, "selection none current %d %d\n", view->currentX, view->currentY);
  else
    std::fprintf(context.out, "selection %d %d %d %d current %d %d\n", box.xmin, box.ymin, box.xmax,
                 box.ymax, view->currentX, view->currentY);
  std::fflush(context.out);
  return 0;
}
