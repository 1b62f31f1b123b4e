// Copy and paste of selected grid values as plain text: blank-separated, rows ending in CR LF.
#pragma once

#include <cstddef>

#include "editor/map_view.h"

// Room for the text of a whole 32 x 32 selection, so a copy always pastes back whole.
inline constexpr std::size_t kClipboardCapacity = 16384;

// The copy text of the view's selection: "%g" values, one blank between the values of a row,
// CR LF before each row that follows a row with values. Returns its length.
std::size_t selectionText(const MapView& view, char* out, std::size_t capacity);
// Reads numbers from `text` into the selected cells, row by row; returns the cells written.
int pasteText(MapView& view, const char* text, std::size_t length);

// One number as the paste reader reads it (sign, digits, "." as the decimal point, exponent),
// blanks around it allowed; false, value untouched, when the text holds anything else.
bool readCellNumber(const char* text, std::size_t length, float& value);

// Ctrl+C: the selection's text onto the clipboard, replacing what it held.
void copySelection(EditorContext& editor, MapView& view);
// Ctrl+V: snapshot, then the clipboard's numbers into the selected cells, then a repaint.
// The grid reaches the ROM image only on the next dump.
void pasteSelection(EditorContext& editor, MapView& view);
