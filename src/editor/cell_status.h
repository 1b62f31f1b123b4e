// The status bar's Cell part: what a cell holds and what a save would store for it, and the
// size and spread of a selection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/map_view.h"

// A cell as a save would leave it: its value, the value encode-then-decode gives, and the
// image offset and byte of its stored byte, where the view's binding places it.
struct StoredCell {
  float value = 0;
  float stored = 0;
  std::int32_t address = 0;
  std::uint8_t byte = 0;
};
// False outside the bound area, when the cell's byte lies outside the table buffers, or for a
// view without a stored-cell rule.
bool storedCellOf(EditorContext& editor, const MapView& view, int x, int y, StoredCell& cell);

// The selected cells' count, box, smallest, largest and mean value.
struct SelectionSpread {
  int cells = 0;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  double min = 0, max = 0, mean = 0;
};
SelectionSpread selectionSpread(const MapView& view);

// The cell the status bar tells about: the one under the pointer, else the current cell.
void statusCellOf(const MapView& view, int& x, int& y);

// The Cell text for `view`: the cell under the pointer, else the current cell, with its column
// and row, both axis labels, its value, the stored value and the address and byte; then, when
// more than one cell is selected, the selection's size, minimum, maximum and mean. `extra`,
// when given and not empty, follows as one more part (a comparison's figures, say).
// Returns the length written (cut to capacity - 1, NUL-terminated).
std::size_t cellStatusText(EditorContext& editor, const MapView& view, char* out, std::size_t capacity,
                           const char* extra = nullptr);
