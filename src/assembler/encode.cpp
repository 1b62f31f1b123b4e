// Instruction encodings: prefix, form bytes, operation byte, trailing bytes, from the tables.
#include "encode.h"

#include "assembler.h"
#include "encoding_tables.h"

namespace {

// The prefix depends on the operand's form and the family, so the operation byte can't be placed
// before putPrefix has run. Callers append trailing bytes, such as an immediate or an offset, to
// the returned code.
Code prefixed(const Operand& x, Family family, std::uint8_t op) {
  Code code = emptyCode();
  putPrefix(code, x, family);
  put8(code, op);
  return code;
}

// Starts an instruction that has no operand prefix. The parameter is one byte wide, so callers
// compare a table entry with kNone before they pass it here.
Code single(std::uint8_t op) {
  Code code = emptyCode();
  put8(code, op);
  return code;
}

}  // namespace

// The prefix comes from the destination x in every case; src picks only the operation byte and
// what trails it. A src that is neither immediate nor accumulator is encoded as OFF without a
// check, so the caller must pass no other form.
Code encodeAluToOperand(int row, const Operand& x, const Operand& src) {
  const AluRow& alu = kAlu[row];
  switch (src.form) {
    case kImm: {
      Code code = prefixed(x, alu.family, alu.xImm);
      putImmediate(code, src.value, alu.family);
      return code;
    }
    case kAcc:
      return prefixed(x, alu.family, alu.xAcc);
    default: {  // x, OFF m
      Code code = prefixed(x, alu.family, alu.xOff);
      put8(code, src.value);
      return code;
    }
  }
}

// Tries the short encodings first and falls back to the prefixed one, which takes src as its
// operand. A kNone entry means that the row lacks that short form.
Code encodeAluToAcc(int row, const Operand& src) {
  const AluRow& alu = kAlu[row];
  if (src.form == kImm) {
    Code code = single(alu.accImm);
    putImmediate(code, src.value, alu.family);
    return code;
  }
  if (src.form == kOff && alu.accOff != kNone) {
    Code code = single(alu.accOff);
    put8(code, src.value);
    return code;
  }
  // The short form needs a register of the row's own width: a byte register in a word row goes on
  // to the prefixed encoding.
  bool shortRegister = alu.family == Family::Word ? isWordRegister(src.form) : isByteRegister(src.form);
  if (shortRegister && alu.accReg != kNone) return single(alu.accReg + registerNumber(src.form));
  return prefixed(src, alu.family, alu.accX);
}

// With an accumulator or immediate source, the destination is in the short operation byte or,
// failing that, in the prefix.
Code encodeMove(int row, const Operand& dst, const Operand& src) {
  const TransferRow& mov = kTransfer[row];
  if (src.form == kAcc) {
    std::int16_t op = formOp(mov.accShort, dst.form);
    return op != kNone ? single(op) : prefixed(dst, mov.family, mov.fromAcc);
  }
  if (src.form == kImm) {
    std::int16_t op = formOp(mov.immShort, dst.form);
    Code code = op != kNone ? single(op) : prefixed(dst, mov.family, mov.imm);
    putImmediate(code, src.value, mov.family);
    return code;
  }
  // Here the roles turn round: the prefix describes the source and the destination's form selects
  // the operation byte. An OFF destination therefore adds its offset last.
  Code code = prefixed(src, mov.family, formOp(mov.fromOperand, dst.form));
  if (dst.form == kOff) put8(code, dst.value);
  return code;
}

Code encodeMoveToAcc(int row, const Operand& src) {
  return prefixed(src, kTransfer[row].family, kTransfer[row].toAcc);
}

Code encodeMoveNoDestination(const Operand& src) {
  return prefixed(src, Family::Word, kTransfer[0].emptyDest);
}

// The memory table is indexed by the form's distance from kOff, so the order of those forms in the
// enum and the order of the table's entries must change together.
Code encodeLoadStore(int row, const Operand& src) {
  const LoadStoreRow& ls = kLoadStore[row];
  Code code = emptyCode();
  switch (src.form) {
    case kImm:
      put8(code, ls.imm);
      putImmediate(code, src.value, ls.family);
      return code;
    case kDP: return single(ls.dp);
    case kX1: return single(ls.x1);
    case kX2: return single(ls.x2);
    case kOff: case kDirect: case kUspRel:
      put8(code, ls.memory[src.form - kOff]);
      put8(code, src.value);
      return code;
    case kPtrDP:
      return single(ls.memory[src.form - kOff]);
    case kX1Idx: case kX2Idx:
      put8(code, ls.memory[src.form - kOff]);
      put16(code, src.value);
      return code;
    default:  // ERr or Rr
      return single(ls.reg + registerNumber(src.form));
  }
}

// The row number decides the width: rows below 6 are word operations, the rest byte operations. A
// row inserted in the table moves that border.
Code encodeUnary(int row, const Operand& x) {
  const UnaryRow& unary = kUnary[row];
  if (x.form == kAcc) return single(unary.acc);
  return prefixed(x, row < 6 ? Family::Word : Family::Byte, unary.op);
}

// op stays kNone unless the form has a one-byte encoding in this row; then the prefixed form is
// used, with rows 0 and 1 as word operations. Word registers have no case here and take the
// prefixed form.
Code encodeIncDec(int row, const Operand& x) {
  const IncDecRow& incdec = kIncDec[row];
  std::int16_t op = kNone;
  switch (x.form) {
    case kDP: op = incdec.dp; break;
    case kX1: op = incdec.x1; break;
    case kX2: op = incdec.x2; break;
    case kLRB: op = incdec.lrb; break;
    default:
      if (isByteRegister(x.form) && incdec.reg != kNone) op = incdec.reg + registerNumber(x.form);
  }
  if (op != kNone) return single(op);
  return prefixed(x, row < 2 ? Family::Word : Family::Byte, incdec.op);
}

Code encodeExchange(Family family, const Operand& x) { return prefixed(x, family, kXchgOp); }

// The bit number is added to the row's base, so bit 3 gives first + 3. Nothing checks it here; the
// caller must keep it in range.
Code encodeBitSetReset(int row, const Operand& x, int bit) {
  return prefixed(x, Family::Byte, kBitSetReset[row].first + bit);
}

Code encodeMoveBit(bool toCarry, const Operand& x, int bit) {
  return prefixed(x, Family::Byte, (toCarry ? kMoveBit.first : kMoveBit.second) + bit);
}

Code encodeBitRegister(int row, const Operand& x) {
  return prefixed(x, Family::Byte, kBitRegister[row]);
}

Code encodeMoveBitRegister(bool toCarry, const Operand& x) {
  return prefixed(x, Family::Byte, toCarry ? kMoveBitRegister.first : kMoveBitRegister.second);
}

// The displacement counts from the end of this 3-byte instruction, so as.location must still be at
// its first byte. At 0x100 with target 0x110 the last byte is 0x110 - 0x103 = 0x0D.
Code encodeJumpBit(Assembler& as, int row, std::int32_t offset, int bit, std::int32_t target) {
  Code code = single(kJumpBit[row] + bit);
  put8(code, offset);
  put8(code, branchoffset(as, 3, target));
  return code;
}

Code encodeCodeAddress(int row, std::int32_t address) {
  Code code = single(kCodeAddressPrefix);
  put8(code, kCodeMemory[row].address);
  put16(code, address);
  return code;
}

Code encodeCodeIndirect(int row, const Operand& x) {
  return prefixed(x, Family::Word, kCodeMemory[row].indirect);
}

// Unlike encodeCodeAddress, the prefix comes from the operand k, and the address follows the
// operation byte.
Code encodeCodeIndexed(int row, std::int32_t address, const Operand& k) {
  Code code = prefixed(k, Family::Word, kCodeMemory[row].indexed);
  put16(code, address);
  return code;
}

Code encodeJump(int row, std::int32_t target) {
  Code code = single(kJump[row].direct);
  put16(code, target);
  return code;
}

Code encodeJumpIndirect(int row, const Operand& x) {
  return prefixed(x, Family::Word, kJump[row].indirect);
}

// Two bytes whatever the target, so a forward reference doesn't shift later labels between passes.
// At 0x200 with target 0x1F0 the displacement is 0x1F0 - 0x202 = -18, stored as 0xEE.
Code encodeShortBranch(Assembler& as, int row, std::int32_t target) {
  Code code = single(kShortBranch[row]);
  put8(code, branchoffset(as, 2, target));
  return code;
}

Code encodeJrnz(Assembler& as, std::int32_t target) {
  Code code = single(kJrnz);
  put8(code, branchoffset(as, 2, target));
  return code;
}

// The second byte is used only where the row's length is 2.
Code encodeFixed(int row) {
  Code code = single(kFixed[row].first);
  if (kFixed[row].length == 2) put8(code, kFixed[row].second);
  return code;
}

Code encodeStack(int row, bool lrb) { return single(lrb ? kStack[row].lrb : kStack[row].acc); }

// The offset is stored as given, not turned into a displacement as in the branches.
Code encodeXnbl(std::int32_t offset) {
  Code code = single(kXnbl);
  put8(code, offset);
  return code;
}
