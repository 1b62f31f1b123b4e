// Numbers as the program shows, writes and reads them: always with a decimal point, whatever
// locale the C library was given (the desktop toolkit sets it from the environment).
#pragma once

#include <cstddef>

namespace platform {

// printf's "%<width>.<decimals>f" of `value` into `out` (cut to capacity - 1); its length.
std::size_t fixedText(double value, int width, int decimals, char* out, std::size_t capacity);
// printf's "%.<precision>g" (so "%g" with precision 6); its length.
std::size_t generalText(double value, int precision, char* out, std::size_t capacity);
// strtod as in the "C" locale: blanks, sign, decimal or hexadecimal digits, "inf", "nan".
double readDecimal(const char* text, char** end = nullptr);

}  // namespace platform
