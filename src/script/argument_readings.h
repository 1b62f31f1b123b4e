// How natives turn their argument texts into numbers, and the number conversions the
// interpreter shares with them. Readings never fail: what they cannot read is 0.
#pragma once

#include <cstddef>
#include <cstdint>

// Integer reading: leading blanks, optional sign, decimal digits, stopping at anything else
// ("2.5" is 2, "1e+06" is 1, a quote is 0). Beyond the 32-bit range it saturates.
std::int32_t integerReading(const char* text);
// Decimal reading: the leading decimal floating-point number (leading blanks, sign, digits,
// point, exponent; "inf" and "nan" too); no hexadecimal; 0 when nothing reads.
double decimalReading(const char* text);
// Truncated reading: the decimal reading truncated to a 64-bit integer, low 32 bits
// (4096, "4096" and 4.096e+03 all read 4096).
std::int32_t truncatedReading(const char* text);

// Truncation toward zero to 64 bits; NaN and values beyond the range give INT64_MIN, as the
// processor's conversion does, so their low 32 bits are 0.
std::int64_t truncateToInt64(double value);
// The interpreter's integer conversion: truncation, then the low 32 bits as a signed integer.
std::int32_t integerConversion(double value);
// Rounding to single precision; beyond the float range it gives an infinity.
float toSingle(double value);

// The "%g" text of a value (at most 6 significant digits), independent of the locale.
// Writes at most `capacity` bytes including the NUL; returns the length.
std::size_t formatNumber(double value, char* out, std::size_t capacity);
