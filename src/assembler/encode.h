// Machine code of each instruction form, from the group tables; called as statements complete.
#pragma once

#include "operands.h"

struct Assembler;

// Arithmetic and logic: x,#imm; x,A; x,OFF m (src says which) and the A,x forms.
Code encodeAluToOperand(int row, const Operand& x, const Operand& src);
Code encodeAluToAcc(int row, const Operand& src);

// Transfer: MOV/MOVB dst,src; A,x; and MOV's form without a destination.
Code encodeMove(int row, const Operand& dst, const Operand& src);
Code encodeMoveToAcc(int row, const Operand& src);
Code encodeMoveNoDestination(const Operand& src);

Code encodeLoadStore(int row, const Operand& src);

Code encodeUnary(int row, const Operand& x);  // x may be A
Code encodeIncDec(int row, const Operand& x);
Code encodeExchange(Family family, const Operand& x);

Code encodeBitSetReset(int row, const Operand& x, int bit);
Code encodeMoveBit(bool toCarry, const Operand& x, int bit);
Code encodeBitRegister(int row, const Operand& x);
Code encodeMoveBitRegister(bool toCarry, const Operand& x);
Code encodeJumpBit(Assembler& as, int row, std::int32_t offset, int bit, std::int32_t target);

Code encodeCodeAddress(int row, std::int32_t address);
Code encodeCodeIndirect(int row, const Operand& x);
Code encodeCodeIndexed(int row, std::int32_t address, const Operand& k);

Code encodeJump(int row, std::int32_t target);
Code encodeJumpIndirect(int row, const Operand& x);
Code encodeShortBranch(Assembler& as, int row, std::int32_t target);
Code encodeJrnz(Assembler& as, std::int32_t target);

Code encodeFixed(int row);
Code encodeStack(int row, bool lrb);
Code encodeXnbl(std::int32_t offset);
