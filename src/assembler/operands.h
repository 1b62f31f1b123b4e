// Operand forms as the parser hands them over, and the machine-code builder for one statement.
#pragma once

#include <cstdint>

// The sixteen word forms and sixteen byte forms share the memory forms; A, the carry and an
// immediate complete what a statement's operands can be. ORDER: the prefix table follows it.
enum Form : std::uint8_t {
  kER0, kER1, kER2, kER3,
  kR0, kR1, kR2, kR3, kR4, kR5, kR6, kR7,
  kDP, kX1, kX2, kUSP, kSSP, kLRB, kPSWH, kPSWL,
  kOff,      // OFF n
  kDirect,   // n
  kPtrDP,    // [DP]
  kUspRel,   // n[USP]
  kX1Idx,    // n[X1]
  kX2Idx,    // n[X2]
  kAcc,      // A
  kImm,      // #n
  kFormCount
};

enum class Family : std::uint8_t { Word, Byte };

struct Operand {
  std::uint8_t form;
  std::int32_t value;
};

inline Operand operandOf(Form form, std::int32_t value = 0) { return Operand{form, value}; }
inline bool isWordRegister(std::uint8_t form) { return form <= kER3; }
inline bool isByteRegister(std::uint8_t form) { return form >= kR0 && form <= kR7; }
inline int registerNumber(std::uint8_t form) { return form <= kER3 ? form - kER0 : form - kR0; }

// The bytes of one statement, emitted in one piece when the statement is complete.
struct Code {
  std::uint8_t bytes[7];
  std::uint8_t length;
};

inline Code emptyCode() { return Code{{}, 0}; }
inline void put8(Code& code, std::int32_t value) {
  code.bytes[code.length++] = static_cast<std::uint8_t>(value);
}
inline void put16(Code& code, std::int32_t value) {
  put8(code, value);
  put8(code, value >> 8);
}
// The immediate: two bytes in word instructions, its low byte in byte instructions.
inline void putImmediate(Code& code, std::int32_t value, Family family) {
  if (family == Family::Word) put16(code, value);
  else put8(code, value);
}
// The prefix byte of `x` in its family and the bytes its form carries.
void putPrefix(Code& code, const Operand& x, Family family);
