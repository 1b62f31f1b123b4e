// The edit history's reading and restoring of the script controls.
#include "shell/script_control_values.h"

#include "bindings/script_items.h"
#include "shell/app.h"

int ScriptControlValues::count() const { return app_.items.count; }

void ScriptControlValues::read(int from, int to, double* values) {
  for (int j = from; j < to; ++j) values[j - from] = itemValue(app_.bindings, j);
}

void ScriptControlValues::restore(int item, double value) { restoreItemValue(app_.bindings, item, value); }
