// Key handling of a map grid: the add steps (each with its snapshot), copy and paste, the
// current cell's walks and the keys that start typing a value.
#include "editor/grid_keys.h"

#include "editor/cell_entry.h"
#include "editor/grid_clipboard.h"
#include "editor/grid_cursor.h"
#include "editor/table_tools.h"

namespace {

struct AddKey {
  int key;
  float amount;
};

// The main keyboard's + and - do what the keypad's do.
const AddKey kAddKeys[] = {
    {kKeyPadPlus, 0.25f}, {kKeyPadMinus, -0.25f}, {kKeyPageUp, 5.0f},
    {kKeyPageDown, -5.0f}, {kKeyMainPlus, 0.25f}, {kKeyMainMinus, -0.25f},
};

struct WalkKey {
  int key;
  GridWalk plain;
  GridWalk withCtrl;
};

const WalkKey kWalkKeys[] = {
    {kKeyLeft, GridWalk::Left, GridWalk::Left},
    {kKeyRight, GridWalk::Right, GridWalk::Right},
    {kKeyUp, GridWalk::Up, GridWalk::Up},
    {kKeyDown, GridWalk::Down, GridWalk::Down},
    {kKeyHome, GridWalk::RowStart, GridWalk::FirstCell},
    {kKeyEnd, GridWalk::RowEnd, GridWalk::LastCell},
};

// The character a key types into a new entry, 0 for none. The main keyboard's minus key is
// the add step above; a "-" reaches the entry once it is open.
char typedCharacter(int key) {
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  if (key >= kKeyPad0 && key <= kKeyPad0 + 9) return static_cast<char>('0' + key - kKeyPad0);
  if (key == kKeyPadDecimal || key == kKeyMainPeriod) return '.';  // whatever the locale
  return 0;
}

}  // namespace

bool gridKeyDown(EditorContext& editor, MapView& view, int virtualKey, GridKeyModifiers modifiers) {
  if (view.entry.open) {
    if (virtualKey == kKeyEnter) {
      commitCellEntry(editor, view);
      return true;
    }
    if (virtualKey == kKeyEscape) {
      cancelCellEntry(editor, view);
      return true;
    }
    return false;
  }
  for (const AddKey& k : kAddKeys) {
    if (k.key != virtualKey) continue;
    addToSelection(editor, view, k.amount);
    repaintView(editor, view, false);
    return true;
  }
  if (modifiers.ctrl && virtualKey == kKeyC) {
    copySelection(editor, view);
    return true;
  }
  if (modifiers.ctrl && virtualKey == kKeyV) {
    pasteSelection(editor, view);
    return true;
  }
  for (const WalkKey& k : kWalkKeys)
    if (k.key == virtualKey)
      return walkCurrentCell(editor, view, modifiers.ctrl ? k.withCtrl : k.plain, modifiers.shift);
  const char typed = modifiers.ctrl ? 0 : typedCharacter(virtualKey);
  return typed != 0 && beginCellEntry(editor, view, typed);
}

bool gridKeyDown(EditorContext& editor, MapView& view, int virtualKey, bool ctrlHeld) {
  GridKeyModifiers modifiers;
  modifiers.ctrl = ctrlHeld;
  return gridKeyDown(editor, view, virtualKey, modifiers);
}
