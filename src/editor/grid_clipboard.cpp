// Selected grid values to and from the clipboard's plain text.
#include "editor/grid_clipboard.h"

#include <algorithm>
#include <cfloat>
#include <charconv>

#include "editor/edit_history.h"
#include "editor/editor_context.h"
#include "editor/map_encoding.h"
#include "platform/ui.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A number too large or too small for a double: the largest value of its sign, or 0.
double outOfRange(const char* first, const char* last) {
  bool negative = *first == '-';
  const char* exponent = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
  bool tiny;
  if (exponent != last) {
    tiny = exponent + 1 < last && exponent[1] == '-';
  } else {
    const char* point = std::find(first, last, '.');
    tiny = std::find_if(first, point, [](char c) { return c >= '1' && c <= '9'; }) == point;
  }
  if (tiny) return negative ? -0.0 : 0.0;
  return negative ? -DBL_MAX : DBL_MAX;
}

// The number at `at`: blanks skipped, then sign, digits, decimal point, exponent; 0 when none.
// `end` is where the number ends, or `at` when there is none.
float numberAt(const char* text, std::size_t length, std::size_t at, std::size_t& end) {
  end = at;
  std::size_t p = at;
  while (p < length && isSpace(text[p])) ++p;
  std::size_t start = p;
  if (p < length && (text[p] == '+' || text[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < length && isDigit(text[p])) ++p, ++digits;
  if (p < length && text[p] == '.') {
    ++p;
    while (p < length && isDigit(text[p])) ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (p < length && (text[p] == 'e' || text[p] == 'E')) {
    std::size_t e = p + 1;
    if (e < length && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < length && isDigit(text[e])) {
      while (e < length && isDigit(text[e])) ++e;
      p = e;
    }
  }
  end = p;
  // Locale-free: the clipboard format always uses a decimal point.
  const char* first = text + start + (text[start] == '+' ? 1 : 0);
  double value = 0;
  auto [stop, error] = std::from_chars(first, text + p, value, std::chars_format::general);
  (void)stop;
  if (error == std::errc::result_out_of_range) value = outOfRange(text + start, text + p);
  return gridValue(value);
}

}  // namespace

std::size_t selectionText(const MapView& view, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t length = 0;
  auto append = [&](const char* piece, int n) {
    if (n <= 0) return;
    std::size_t room = capacity - 1 - length;
    std::size_t take = static_cast<std::size_t>(n) < room ? static_cast<std::size_t>(n) : room;
    for (std::size_t i = 0; i < take; ++i) out[length + i] = piece[i];
    length += take;
  };
  bool previousRowHadValue = false;
  for (int y = 0; y < view.rows; ++y) {
    if (y > 0 && previousRowHadValue) append("\r\n", 2);
    bool rowHasValue = false;
    for (int x = 0; x < view.columns; ++x) {
      if (!view.selection[x][y]) continue;
      // "%g" without the locale: the text must read back everywhere.
      char piece[48];
      char* p = piece;
      if (rowHasValue) *p++ = ' ';
      p = std::to_chars(p, piece + sizeof piece, static_cast<double>(view.grid[x][y]),
                        std::chars_format::general, 6).ptr;
      append(piece, static_cast<int>(p - piece));
      rowHasValue = true;
    }
    previousRowHadValue = rowHasValue;
  }
  out[length] = '\0';
  return length;
}

bool readCellNumber(const char* text, std::size_t length, float& value) {
  std::size_t end = 0;
  float number = numberAt(text, length, 0, end);
  if (end == 0) return false;  // no digits: no number
  while (end < length && isSpace(text[end])) ++end;
  if (end != length) return false;
  value = number;
  return true;
}

int pasteText(MapView& view, const char* text, std::size_t length) {
  if (length == 0) return 0;
  int written = 0;
  std::size_t at = 0;
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      if (view.selection[x][y]) {
        std::size_t end = at;
        view.grid[x][y] = numberAt(text, length, at, end);
        ++written;
        if (at < length) {
          // Past the number just read, then over one separator. Stepping over the whole number
          // keeps signs and exponents of the next value intact, so a copied map always pastes
          // back as it was. Without a number: over the character, the digits and points after
          // it, then the separator.
          if (end > at) {
            at = end;
          } else {
            ++at;
            while (at < length && (isDigit(text[at]) || text[at] == '.')) ++at;
          }
          ++at;
        }
      }
      if (at >= length) return written;
    }
  }
  return written;
}

void copySelection(EditorContext& editor, MapView& view) {
  char text[kClipboardCapacity];
  std::size_t length = selectionText(view, text, sizeof text);
  if (editor.ui) editor.ui->setClipboardText(std::string_view(text, length));
}

void pasteSelection(EditorContext& editor, MapView& view) {
  EditStep step(editor);
  char text[kClipboardCapacity];
  std::size_t length = editor.ui ? editor.ui->clipboardText(text, sizeof text) : 0;
  if (length >= sizeof text) length = sizeof text - 1;
  if (length == sizeof text - 1) {
    // Cut text: drop its last, possibly partial, number rather than paste a wrong value.
    while (length > 0 && !isSpace(text[length - 1])) --length;
  }
  pasteText(view, text, length);
  repaintView(editor, view, false);
}
