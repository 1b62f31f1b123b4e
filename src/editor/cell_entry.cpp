// The cell entry: its text is the model's, the desktop only shows and edits it.
#include "editor/cell_entry.h"

#include <cstring>

#include "editor/edit_history.h"
#include "editor/grid_clipboard.h"
#include "editor/grid_cursor.h"

bool opensCellEntry(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

bool beginCellEntry(EditorContext& editor, MapView& view, char c) {
  if (!opensCellEntry(c) || view.entry.open) return false;
  if (!showsCells(view) || !hasBoundCells(view)) return false;
  // The current cell is brought into range before the entry opens over it.
  clampCurrentCell(view);
  view.entry.open = true;
  view.entry.invalid = false;
  view.entry.text[0] = c;
  view.entry.text[1] = '\0';
  repaintView(editor, view, false);
  return true;
}

void setCellEntryText(EditorContext& editor, MapView& view, const char* text) {
  if (!view.entry.open) return;
  std::size_t n = text ? std::strlen(text) : 0;
  // Longer text is cut so that the terminator still fits; null counts as empty text.
  if (n >= sizeof view.entry.text) n = sizeof view.entry.text - 1;
  if (n > 0) std::memcpy(view.entry.text, text, n);
  view.entry.text[n] = '\0';
  if (view.entry.invalid) {
    view.entry.invalid = false;  // an edited text is judged again at the next Enter
    repaintView(editor, view, false);
  }
}

bool commitCellEntry(EditorContext& editor, MapView& view) {
  if (!view.entry.open) return false;
  float value = 0;
  // The text is judged before a history step opens, so a rejected entry leaves neither a changed
  // cell nor a step. It stays open with its text for correction.
  if (!readCellNumber(view.entry.text, std::strlen(view.entry.text), value)) {
    view.entry.invalid = true;
    repaintView(editor, view, false);
    return false;
  }
  {
    // The inner block ends the step before the entry closes and the view is repainted.
    EditStep step(editor);  // one step, a user's edit
    bool any = false;
    for (int x = 0; x < view.columns; ++x)
      for (int y = 0; y < view.rows; ++y)
        if (view.selection[x][y]) {
          view.grid[x][y] = value;
          any = true;
        }
    clampCurrentCell(view);
    // The current cell is the fallback only when the loop found no selected cell within the bound
    // columns and rows; selection flags beyond them do not count.
    if (!any && hasBoundCells(view)) view.grid[view.currentX][view.currentY] = value;
  }
  // A fresh CellEntry resets the text, the open flag and the invalid mark together.
  view.entry = CellEntry{};
  repaintView(editor, view, false);
  return true;
}

void cancelCellEntry(EditorContext& editor, MapView& view) {
  if (!view.entry.open) return;
  view.entry = CellEntry{};
  repaintView(editor, view, false);
}
