// Expression arithmetic: 32-bit two's complement, wrapping without a report.
#pragma once

#include <cstdint>

struct Assembler;

inline std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
  return wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Only the low 5 bits of the count matter; the right shift copies the sign in.
inline std::int32_t shiftLeft(std::int32_t a, std::int32_t count) {
  return wrap(static_cast<std::uint32_t>(a) << (count & 31));
}
inline std::int32_t shiftRight(std::int32_t a, std::int32_t count) { return a >> (count & 31); }

// Truncating division and the remainder with the sign of the left operand. A zero divisor
// gives 0 and is an error of the final pass (in pass 1 a forward-referenced divisor reads 0).
std::int32_t divide(Assembler& as, std::int32_t a, std::int32_t b);
std::int32_t remainder(Assembler& as, std::int32_t a, std::int32_t b);
