// Grid tabs hand keys to their grid and percentage steps to the table tools.
#include "shell/grid_page_actions.h"

#include "editor/cell_entry.h"
#include "editor/grid_keys.h"
#include "editor/table_tools.h"
#include "shell/app.h"
#include "shell/cell_status_bar.h"
#include "shell/page_registry.h"
#include "shell/table_tools_commands.h"

void gridPageKey(App& app, MapView& view, int virtualKey, std::intptr_t flags) {
  GridKeyModifiers modifiers;
  modifiers.ctrl = (flags & kPageKeyCtrlHeld) != 0;
  modifiers.shift = (flags & kPageKeyShiftHeld) != 0;
  if (gridKeyDown(app.editor, view, virtualKey, modifiers)) refreshCellStatus(app);
}

void gridPageHidden(App& app, MapView& view) {
  cancelCellEntry(app.editor, view);
  view.hoverX = view.hoverY = -1;  // the pointer is over another page now
}

void gridPageCurrent(App& app) { refreshCellStatus(app); }

void gridPageStep(App& app, int request) {
  if (MapView* view = currentMapView(app)) percentStep(app.editor, *view, request);
}
