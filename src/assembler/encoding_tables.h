// The operation bytes of every instruction group; a mnemonic is a row of its group's table.
#pragma once

#include <cstdint>

#include "operands.h"

inline constexpr std::int16_t kNone = -1;

// Arithmetic and logic group. Rows: ORDER ADD ADC SUB SBC CMP AND OR XOR, then the byte forms.
struct AluRow {
  Family family;
  std::int16_t xImm, xAcc, accX, xOff, accImm, accOff, accReg;  // accReg: + register number
};
extern const AluRow kAlu[16];

// Transfer group: the operation byte for a destination form, kNone where it has none.
struct FormOp {
  std::uint8_t form;
  std::uint8_t op;
};
struct TransferRow {
  Family family;
  std::uint8_t toAcc, fromAcc, imm, emptyDest;  // A,x; x,A; x,#imm; MOV with no destination
  const FormOp* fromOperand;   // destination forms taking another operand (x: ER0, DP, OFF ...)
  const FormOp* accShort;      // short x,A forms
  const FormOp* immShort;      // short x,#imm forms (the byte registers add their number)
};
extern const TransferRow kTransfer[2];  // ORDER MOV MOVB
std::int16_t formOp(const FormOp* list, std::uint8_t form);

// Load and store group, unprefixed: the opcode for each source form.
struct LoadStoreRow {
  Family family;
  std::int16_t imm, reg;             // reg: + register number
  std::int16_t dp, x1, x2;           // L A,DP / X1 / X2
  std::int16_t memory[6];            // ORDER OFF n, n, [DP], n[USP], n[X1], n[X2]
};
extern const LoadStoreRow kLoadStore[4];  // ORDER L LB ST STB

// Single-operand group.
struct UnaryRow {
  std::uint8_t op, acc;  // P(x) op; the short form with A
};
extern const UnaryRow kUnary[12];  // ORDER CLR ROL ROR SLL SRL SRA, then the byte forms
struct IncDecRow {
  std::uint8_t op;
  std::int16_t dp, x1, x2, lrb;  // word short forms
  std::int16_t reg;              // byte short form base, + register number
};
extern const IncDecRow kIncDec[4];  // ORDER INC DEC INCB DECB
inline constexpr std::uint8_t kXchgOp = 0x10;

// Bit group. First column: the bit (or carry-load) form, second: the store-to-bit form.
struct BitRow {
  std::uint8_t first, second;
};
extern const BitRow kBitSetReset[2];  // ORDER SB RB: P(x) first+b
extern const BitRow kMoveBit;         // MB C,x.b: first+b; MB x.b,C: second+b
extern const std::uint8_t kBitRegister[3];  // ORDER SBR RBR TRB
extern const BitRow kMoveBitRegister;  // MBR C,x: first; MBR x,C: second
extern const std::uint8_t kJumpBit[2];  // ORDER JBR JBS: + bit number

// Code-memory group.
struct CodeMemoryRow {
  std::uint8_t address, indirect, indexed;  // A,n; A,[x]; A,n[k]
};
inline constexpr std::uint8_t kCodeAddressPrefix = 0x90;
extern const CodeMemoryRow kCodeMemory[4];  // ORDER LC LCB CMPC CMPCB

// Branches and calls.
struct JumpRow {
  std::uint8_t direct, indirect;
};
extern const JumpRow kJump[2];          // ORDER J CAL
extern const std::uint8_t kShortBranch[8];  // ORDER SJ SCAL JEQ JNE JLT JLE JGT JGE
inline constexpr std::uint8_t kJrnz = 0x30;
inline constexpr std::uint8_t kVcalBase = 0x10;
inline constexpr int kVcalCount = 8;

// Instructions without operands, or with fixed operands.
struct FixedRow {
  std::uint8_t length, first, second;
};
extern const FixedRow kFixed[16];
struct StackRow {
  std::uint8_t acc, lrb;
};
extern const StackRow kStack[2];  // ORDER PUSHS POPS
inline constexpr std::uint8_t kXnbl = 0x84;
