// The Cell part of the status bar, formatted without the locale ("." always the point).
#include "editor/cell_status.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "editor/editor_context.h"
#include "editor/map_labels.h"
#include "rom/buffer_pool.h"

namespace {

// Appends to a fixed buffer; what does not fit is cut.
struct TextOut {
  char* out;
  // Must be at least 1, because text() writes a terminator even when nothing else fits. The length
  // stays below it.
  std::size_t capacity;
  std::size_t length = 0;

  void text(const char* s) {
    while (*s && length + 1 < capacity) out[length++] = *s++;
    out[length] = '\0';
  }
  void number(double v) {
    char piece[32];
    // Six significant digits in general form: 14.69594 becomes 14.6959. The last byte of the piece
    // is held back for the terminator.
    char* end = std::to_chars(piece, piece + sizeof piece - 1, v, std::chars_format::general, 6).ptr;
    *end = '\0';
    text(piece);
  }
  void format(const char* f, ...) {
    // One formatted piece is cut to 63 characters before it is appended, so longer texts go
    // through text() directly.
    char piece[64];
    va_list args;
    va_start(args, f);
    std::vsnprintf(piece, sizeof piece, f, args);
    va_end(args);
    text(piece);
  }
};

bool inBoundArea(const MapView& view, int x, int y) {
  return x >= 0 && y >= 0 && x < view.columns && y < view.rows;
}

// Copies a label function's text (which lasts only until the next label call).
void labelOf(const char* (*label)(EditorContext&, int), EditorContext& editor, int index, char* out,
             std::size_t n) {
  const char* text = label ? label(editor, index) : nullptr;
  std::snprintf(out, n, "%s", text ? text : "");
}

}  // namespace

bool storedCellOf(EditorContext& editor, const MapView& view, int x, int y, StoredCell& cell) {
  if (!inBoundArea(view, x, y)) return false;
  // The grid is indexed column first, but its bytes lie row by row: with data at 1000 and 16
  // columns, cell x = 3, y = 2 is at 1000 + 2 * 16 + 3 = 1035. The sum is made in 64 bits so it
  // cannot wrap before the range test.
  const std::int64_t address = std::int64_t{view.dataPosition} + std::int64_t{y} * view.columns + x;
  if (address < 0 || address >= kPoolSize || !view.functions.storedCell) return false;
  cell.value = view.grid[x][y];
  cell.address = static_cast<std::int32_t>(address);
  cell.stored = view.functions.storedCell(editor, view, x, y, cell.byte);
  return true;
}

SelectionSpread selectionSpread(const MapView& view) {
  SelectionSpread s;
  double sum = 0;
  for (int x = 0; x < view.columns; ++x)
    for (int y = 0; y < view.rows; ++y) {
      if (!view.selection[x][y]) continue;
      const double v = view.grid[x][y];
      // The first selected cell seeds the extremes and the box; starting from zero would give a
      // wrong minimum for all-positive values.
      if (s.cells == 0) {
        s.min = s.max = v;
        s.xmin = s.xmax = x;
        s.ymin = s.ymax = y;
      }
      if (v < s.min) s.min = v;
      if (v > s.max) s.max = v;
      if (x < s.xmin) s.xmin = x;
      if (x > s.xmax) s.xmax = x;
      if (y < s.ymin) s.ymin = y;
      if (y > s.ymax) s.ymax = y;
      sum += v;
      ++s.cells;
    }
  // With nothing selected the division is skipped and all figures stay 0.
  if (s.cells > 0) s.mean = sum / s.cells;
  return s;
}

void statusCellOf(const MapView& view, int& x, int& y) {
  x = view.hoverX;
  y = view.hoverY;
  // A pointer outside the bound area falls back to the current cell, which is not checked here;
  // storedCellOf does that.
  if (!inBoundArea(view, x, y)) {
    x = view.currentX;
    y = view.currentY;
  }
}

std::size_t cellStatusText(EditorContext& editor, const MapView& view, char* out, std::size_t capacity,
                           const char* extra) {
  if (capacity == 0) return 0;
  TextOut t{out, capacity};
  out[0] = '\0';
  int x = 0, y = 0;
  statusCellOf(view, x, y);
  StoredCell cell;
  if (storedCellOf(editor, view, x, y, cell)) {
    char column[32], row[32];
    labelOf(view.functions.columnLabel, editor, x, column, sizeof column);
    // This must be read before the row labels are requested, since the state belongs to the latest
    // column label. It picks the unit written after that label.
    const bool boost = boostLabelShown(editor.mapLabels);  // as the column label just read set it
    labelOf(view.functions.rowLabel, editor, y, row, sizeof row);
    char rowUnit[32];
    // Index -1 asks the row label function for the unit instead of a row's label.
    labelOf(view.functions.rowLabel, editor, -1, rowUnit, sizeof rowUnit);
    t.format("Cell %d, %d", x, y);
    if (column[0] || row[0]) {
      t.text(" at ");
      t.text(column);
      t.text(boost ? " psi, " : " in/Hg, ");
      t.text(row);
      t.text(" ");
      t.text(rowUnit);
    }
    t.text(": value ");
    t.number(cell.value);
    t.text(", stored ");
    t.number(cell.stored);
    t.format(", address %04X byte %02X", static_cast<unsigned>(cell.address),
             static_cast<unsigned>(cell.byte));
  }
  const SelectionSpread s = selectionSpread(view);
  // A single selected cell adds no selection part.
  if (s.cells > 1) {
    if (t.length > 0) t.text(" | ");
    // Both edges are inclusive: columns 2 to 4 give a width of 3. When the box has gaps the true
    // count is added, so 5 cells in a 3 x 2 box show "(5 cells)".
    const int w = s.xmax - s.xmin + 1, h = s.ymax - s.ymin + 1;
    t.format("Selection %d x %d", w, h);
    if (s.cells != w * h) t.format(" (%d cells)", s.cells);
    t.text(": min ");
    t.number(s.min);
    t.text(", max ");
    t.number(s.max);
    t.text(", mean ");
    t.number(s.mean);
  }
  if (extra && extra[0]) {
    if (t.length > 0) t.text(" | ");
    t.text(extra);
  }
  return t.length;
}
