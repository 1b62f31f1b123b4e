// The keys of a map grid: keypad + and -, Page Up and Down, Ctrl+C and Ctrl+V; the main
// keyboard's + and -; the arrows, Home and End that walk the current cell; typing a value.
#pragma once

#include "editor/map_view.h"

// Virtual-key codes as the desktop numbers them.
enum GridKey : int {
  kKeyEnter = 0x0D,
  kKeyEscape = 0x1B,
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyC = 0x43,
  kKeyV = 0x56,
  kKeyY = 0x59,
  kKeyZ = 0x5A,
  kKeyPad0 = 0x60,  // to 0x69 for keypad 9
  kKeyPadPlus = 0x6B,
  kKeyPadMinus = 0x6D,
  kKeyPadDecimal = 0x6E,
  kKeyMainPlus = 0xBB,
  kKeyMainMinus = 0xBD,
  kKeyMainPeriod = 0xBE,
};

// The state of the keyboard when a key-down is handled.
struct GridKeyModifiers {
  bool ctrl = false;
  bool shift = false;
};

// A key-down for the grid of `view`. Returns true when the key did something. While the cell
// entry is open only Enter and Escape are the grid's; the entry takes every other key.
bool gridKeyDown(EditorContext& editor, MapView& view, int virtualKey, GridKeyModifiers modifiers);
// The same with only the Ctrl state.
bool gridKeyDown(EditorContext& editor, MapView& view, int virtualKey, bool ctrlHeld);
