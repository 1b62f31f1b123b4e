// Grid tabs hand keys to their grid and percentage steps to the table tools.
#include "shell/grid_page_actions.h"

#include "editor/grid_keys.h"
#include "editor/table_tools.h"
#include "shell/app.h"

void gridPageKey(App& app, MapView& view, int virtualKey, bool ctrlHeld) {
  gridKeyDown(app, view, virtualKey, ctrlHeld);
}

void gridPageStep(App& app, int request) {
  if (MapView* view = currentMapView(app)) percentStep(app, *view, request);
}
