// The keys of a map grid: keypad + and -, Page Up and Down, Ctrl+C and Ctrl+V.
#pragma once

#include "editor/map_view.h"

// Virtual-key codes as the desktop numbers them.
enum GridKey : int {
  kKeyPageUp = 0x21,
  kKeyPageDown = 0x22,
  kKeyC = 0x43,
  kKeyV = 0x56,
  kKeyY = 0x59,
  kKeyZ = 0x5A,
  kKeyPadPlus = 0x6B,
  kKeyPadMinus = 0x6D,
};

// A key-down for the grid of `view`, with the Ctrl state at the moment it is handled.
// Returns true when the key did something.
bool gridKeyDown(App& app, MapView& view, int virtualKey, bool ctrlHeld);
