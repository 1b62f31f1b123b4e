// Number texts.
#include "platform/number_text.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace platform {

namespace {

// Room for every double in fixed form with a few decimals (DBL_MAX has 309 digits).
constexpr std::size_t kLongest = 400;

// Right-aligns the text in width, cuts it to fit and returns the length actually stored, without
// the terminator. Capacity 0 writes nothing.
std::size_t store(const char* text, std::size_t length, int width, char* out,
                  std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t at = 0;
  // Blanks come first and use up room: "3.14" with width 6 and capacity 5 gives two blanks and
  // "3.", length 4.
  for (std::size_t pad = length; pad < static_cast<std::size_t>(width > 0 ? width : 0) &&
                                 at + 1 < capacity;
       ++pad)
    out[at++] = ' ';
  // Padding stops at capacity - 1 at the latest, so this unsigned subtraction cannot wrap.
  const std::size_t take = length < capacity - 1 - at ? length : capacity - 1 - at;
  std::memcpy(out + at, text, take);
  at += take;
  out[at] = '\0';
  return at;
}

locale_t cLocale() {
  // Made on the first call and kept for the life of the program.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::size_t fixedText(double value, int width, int decimals, char* out, std::size_t capacity) {
  char text[kLongest];
  // to_chars ignores the locale. With decimals held to 40, the longest result is 351 characters:
  // sign, 309 digits, point and 40 decimals.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                    decimals < 0 ? 0 : decimals > 40 ? 40 : decimals);
  const std::size_t n = error == std::errc{} ? static_cast<std::size_t>(end - text) : 0;
  return store(text, n, width, out, capacity);
}

std::size_t generalText(double value, int precision, char* out, std::size_t capacity) {
  char text[64];
  // Precision is held to 1 to 40, so sign, digits, point and exponent fit in 64 characters.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                    precision < 1 ? 1 : precision > 40 ? 40 : precision);
  const std::size_t n = error == std::errc{} ? static_cast<std::size_t>(end - text) : 0;
  return store(text, n, 0, out, capacity);
}

double readDecimal(const char* text, char** end) {
  // If the "C" locale could not be made, plain strtod reads with the current locale.
  if (const locale_t c = cLocale()) return strtod_l(text, end, c);
  return std::strtod(text, end);
}

}  // namespace platform
