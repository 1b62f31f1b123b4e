// Key handling of a map grid: the four add steps (each with its snapshot), copy and paste.
#include "editor/grid_keys.h"

#include "editor/grid_clipboard.h"
#include "editor/table_tools.h"

namespace {

struct AddKey {
  int key;
  float amount;
};

const AddKey kAddKeys[] = {
    {kKeyPadPlus, 0.25f},
    {kKeyPadMinus, -0.25f},
    {kKeyPageUp, 5.0f},
    {kKeyPageDown, -5.0f},
};

}  // namespace

bool gridKeyDown(App& app, MapView& view, int virtualKey, bool ctrlHeld) {
  for (const AddKey& k : kAddKeys) {
    if (k.key != virtualKey) continue;
    addToSelection(app, view, k.amount);
    repaintView(app, view, false);
    return true;
  }
  if (ctrlHeld && virtualKey == kKeyC) {
    copySelection(app, view);
    return true;
  }
  if (ctrlHeld && virtualKey == kKeyV) {
    pasteSelection(app, view);
    return true;
  }
  return false;
}
