// Typing a value into a map grid: the small entry over the current cell, Enter and Escape.
#pragma once

#include "editor/map_view.h"

// Whether `c` opens the entry: a digit, "." or "-".
bool opensCellEntry(char c);
// Opens the entry over the current cell holding `c`; false (nothing opened) for another
// character, in the 2D plot, with no bound cell, or while the entry is open already.
bool beginCellEntry(EditorContext& editor, MapView& view, char c);
// What the entry holds now, as the user edited it (cut to the entry's room).
void setCellEntryText(EditorContext& editor, MapView& view, const char* text);
// Enter: a number sets every selected cell (the current cell when none is selected) as one
// history step, a user's edit, and closes the entry. Anything else changes nothing, keeps the
// entry open and marks it invalid. True when the cells were set.
bool commitCellEntry(EditorContext& editor, MapView& view);
// Escape or a click elsewhere: closes the entry, nothing changed.
void cancelCellEntry(EditorContext& editor, MapView& view);
