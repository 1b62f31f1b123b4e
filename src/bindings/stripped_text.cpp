// The stripped texts, kept in the natives' table of them.
#include "bindings/stripped_text.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "bindings/bindings_context.h"
#include "bindings/native_state.h"
#include "editor/editor_context.h"
#include "script/script_engine.h"

namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `a` must end exactly at `length`, while `b` may run on, as a literal does with its closing
// quote. A shorter `a` stops the loop at its terminator, since `b` has none within the length.
bool equalFolded(const char* a, const char* b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return a[length] == '\0';
}

}  // namespace

const char* strippedText(BindingsContext& context, const char* text) {
  std::size_t length = text ? std::strlen(text) : 0;
  if (length < 2) return "";
  const char* inside = text + 1;
  std::size_t n = length - 2;
  if (n > kStrippedTextSize - 1) n = kStrippedTextSize - 1;

  // The search comes before the room check, so a full table still serves known texts. Case is
  // ignored and the first spelling stays: "Boost" stored first also answers for "BOOST".
  StrippedTextTable& table = context.natives.stripped;
  for (std::int32_t i = 0; i < table.count; ++i)
    if (equalFolded(table.entries[i], inside, n)) return table.entries[i];
  if (table.count == kStrippedTextCount) {
    scriptLog(context.editor.engine, "Error: no room for more texts, used as empty: ",
              std::string_view(inside, n));
    return "";
  }
  // Entries are neither moved nor removed here, so pointers returned earlier stay valid.
  char* entry = table.entries[table.count++];
  std::memcpy(entry, inside, n);
  entry[n] = '\0';
  return entry;
}
