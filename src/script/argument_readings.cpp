// Argument readings: how natives turn argument texts into numbers.
#include "script/argument_readings.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The texts numbers arrive as most of the time: an optional minus and up to 15 digits, nothing
// else. Their value is exact in a double, so this is what the general reading gives them.
bool plainInteger(const char* text, double& value) {
  const char* p = text + (*text == '-');
  std::int64_t digits = 0;
  int n = 0;
  // Digits past the 15th only count: they make it no plain integer, and would overflow.
  for (; *p >= '0' && *p <= '9'; ++p, ++n)
    if (n < 15) digits = digits * 10 + (*p - '0');
  if (*p != '\0' || n == 0 || n > 15) return false;
  value = static_cast<double>(digits);
  if (*text == '-') value = -value;  // "-0" reads as minus zero, as the general reading gives it
  return true;
}

// The "%g" text of an integer below 10^6 in magnitude: its plain digits, two at a time.
std::size_t formatSmallInteger(std::int32_t value, char* out) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint32_t magnitude = value < 0 ? static_cast<std::uint32_t>(-value) : static_cast<std::uint32_t>(value);
  char* at = out;
  if (value < 0) *at++ = '-';
  const int digits = magnitude < 10 ? 1 : magnitude < 100 ? 2 : magnitude < 1000 ? 3
                   : magnitude < 10000 ? 4 : magnitude < 100000 ? 5 : 6;
  char* end = at + digits;
  *end = '\0';
  char* p = end;
  while (magnitude >= 100) {
    const std::uint32_t pair = magnitude % 100;
    magnitude /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
  }
  if (magnitude >= 10) {
    std::memcpy(p - 2, kPairs + 2 * magnitude, 2);
  } else {
    p[-1] = static_cast<char>('0' + magnitude);
  }
  return static_cast<std::size_t>(end - out);
}

}  // namespace

std::int32_t integerReading(const char* text) {
  if (!text) return 0;
  while (isBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > 2147483648LL) value = 2147483648LL;  // saturate, keeping the sign's room
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

double decimalReading(const char* text) {
  if (!text) return 0;
  if (double value; plainInteger(text, value)) return value;
  while (isBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text == '-' || *text == '+') return 0;
  const char* end = text + std::strlen(text);
  double value = 0;
  auto [stop, error] = std::from_chars(text, end, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range) {
    // Overflow reads as an infinity, underflow as 0.
    const char* e = text;
    while (e < stop && *e != 'e' && *e != 'E') ++e;
    value = e < stop && e[1] == '-' ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

std::int64_t truncateToInt64(double value) {
  // The processor's conversion gives the smallest integer for NaN and out-of-range values.
  if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::int32_t integerConversion(double value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(truncateToInt64(value)) & 0xFFFFFFFFu));
}

std::int32_t truncatedReading(const char* text) {
  if (!text) return 0;
  // A minus and up to 9 digits (the texts numbers arrive as): exactly the general reading's
  // value, which fits 32 bits.
  const char* start = text + (*text == '-');
  const char* p = start;
  std::uint32_t magnitude = 0;
  for (unsigned digit; (digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) < 10; ++p)
    magnitude = magnitude * 10 + digit;
  const std::ptrdiff_t n = p - start;
  if (*p == '\0' && n > 0 && n <= 9)
    return *text == '-' ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
  return integerConversion(decimalReading(text));
}

float toSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value != value) return std::numeric_limits<float>::quiet_NaN();
  // Beyond the largest float by at least half a step, rounding gives an infinity.
  constexpr double kHalfStepAbove = kMax + 0x1p103;
  if (value >= kHalfStepAbove) return std::numeric_limits<float>::infinity();
  if (value <= -kHalfStepAbove) return -std::numeric_limits<float>::infinity();
  if (value > kMax) return static_cast<float>(kMax);
  if (value < -kMax) return static_cast<float>(-kMax);
  return static_cast<float>(value);
}

std::size_t formatNumber(double value, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  // Integers below 10^6 (minus zero aside, which "%g" writes as "-0") are their digits.
  if (capacity >= 8 && value > -1e6 && value < 1e6 &&
      value == static_cast<double>(static_cast<std::int32_t>(value)) &&
      !(value == 0 && std::signbit(value)))
    return formatSmallInteger(static_cast<std::int32_t>(value), out);
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  std::size_t n = error == std::errc{} ? static_cast<std::size_t>(end - text) : 0;
  if (n > capacity - 1) n = capacity - 1;
  std::memcpy(out, text, n);
  out[n] = '\0';
  return n;
}

