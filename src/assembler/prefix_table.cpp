// Prefix bytes: which form a prefixed instruction's operand has, and the bytes that form carries.
#include "operands.h"

namespace {

struct PrefixRow {
  std::uint8_t word;    // 0: no word form
  std::uint8_t byte;    // 0: no byte form
  std::uint8_t payload; // 0, 1 (low byte of n) or 2 (low 16 bits of n)
};

// ORDER: as the Form enum.
constexpr PrefixRow kPrefix[] = {
    {0x44, 0, 0}, {0x45, 0, 0}, {0x46, 0, 0}, {0x47, 0, 0},              // ER0..ER3
    {0, 0x20, 0}, {0, 0x21, 0}, {0, 0x22, 0}, {0, 0x23, 0},              // R0..R3
    {0, 0x24, 0}, {0, 0x25, 0}, {0, 0x26, 0}, {0, 0x27, 0},              // R4..R7
    {0x92, 0, 0}, {0x90, 0, 0}, {0x91, 0, 0},                            // DP X1 X2
    {0xA1, 0, 0}, {0xA0, 0, 0}, {0xA4, 0, 0},                            // USP SSP LRB
    {0, 0xA2, 0}, {0, 0xA3, 0},                                          // PSWH PSWL
    {0xB4, 0xC4, 1},                                                     // OFF n
    {0xB5, 0xC5, 1},                                                     // n
    {0xB2, 0xC2, 0},                                                     // [DP]
    {0xB3, 0xC3, 1},                                                     // n[USP]
    {0xB0, 0xC0, 2},                                                     // n[X1]
    {0xB1, 0xC1, 2},                                                     // n[X2]
};
static_assert(sizeof kPrefix / sizeof kPrefix[0] == kAcc);

}  // namespace

void putPrefix(Code& code, const Operand& x, Family family) {
  const PrefixRow& row = kPrefix[x.form];
  put8(code, family == Family::Word ? row.word : row.byte);
  if (row.payload == 1) put8(code, x.value);
  else if (row.payload == 2) put16(code, x.value);
}
