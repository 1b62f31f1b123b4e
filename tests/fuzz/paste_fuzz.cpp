// Paste of arbitrary clipboard text into an arbitrary selection: never a read past the text,
// never a write outside the bound cells, never a NaN or an infinity in the grid.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/grid_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static MapView view;
  view = MapView{};
  view.columns = data[0] % 33;
  view.rows = data[1] % 33;
  // Selection pattern from the third byte: every cell, a checkerboard, or a stripe.
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      unsigned pattern = data[2] % 3;
      view.selection[x][y] = pattern == 0 ? 1 : pattern == 1 ? (x + y) % 2 : (y % 3 == 0);
      view.grid[x][y] = 7.0f;
    }
  // The text without a terminator, so any read past its end is caught.
  std::vector<char> text(data + 3, data + size);
  pasteText(view, text.data(), text.size());
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      float v = view.grid[x][y];
      if (!std::isfinite(v)) __builtin_trap();
      if ((x >= view.columns || y >= view.rows) && v != 7.0f) __builtin_trap();
    }
  char copy[kClipboardCapacity];
  std::size_t length = selectionText(view, copy, sizeof copy);
  if (length >= sizeof copy || copy[length] != '\0') __builtin_trap();
  return 0;
}
