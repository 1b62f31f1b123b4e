// Exact bytes of every instruction group, one table of statements per group.
#include <string>
#include <vector>

#include "assembler_fixture.h"

namespace {

// Assembles one statement at a time and compares its bytes as hex text, or the words "syntax
// error" or "error" for a refusal. Each table goes through Encoding::check, which hands the
// statement to bytesOf and names it when the comparison fails. Many encodings share one shape: a
// prefix that selects the operand, the operand's own offset or address, then the operation byte
// and its immediate value. The tables pin this shape and the shorter forms that replace it. Words
// are stored low byte first.
struct Case {
  const char* statement;
  const char* bytes;  // hex, or "syntax error" / "error"
};

class Encoding : public AssemblerTest {
 protected:
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(bytesOf(c.statement), c.bytes) << c.statement;
  }
};

// CLR puts 15 after the prefix, so what stands before it is the operand: 1234H[X1] is B0 34 12.
// Memory operands have two prefixes, B0 to B5 for words and C0 to C5 for bytes, so mixing up the
// sizes would change the code. The accumulator has one-byte forms instead, F9 and FA.
TEST_F(Encoding, PrefixOfEveryWordAndByteForm) {
  check({
      {"CLR ER0", "44 15"}, {"CLR ER1", "45 15"}, {"CLR ER2", "46 15"}, {"CLR ER3", "47 15"},
      {"CLR DP", "92 15"}, {"CLR X1", "90 15"}, {"CLR X2", "91 15"}, {"CLR USP", "A1 15"},
      {"CLR SSP", "A0 15"}, {"CLR LRB", "A4 15"}, {"CLR OFF 12H", "B4 12 15"},
      {"CLR 34H", "B5 34 15"}, {"CLR [DP]", "B2 15"}, {"CLR 5[USP]", "B3 05 15"},
      {"CLR 1234H[X1]", "B0 34 12 15"}, {"CLR 1234H[X2]", "B1 34 12 15"}, {"CLR A", "F9"},
      {"CLRB R0", "20 15"}, {"CLRB R3", "23 15"}, {"CLRB R7", "27 15"}, {"CLRB PSWH", "A2 15"},
      {"CLRB PSWL", "A3 15"}, {"CLRB OFF 12H", "C4 12 15"}, {"CLRB 34H", "C5 34 15"},
      {"CLRB [DP]", "C2 15"}, {"CLRB 5[USP]", "C3 05 15"}, {"CLRB 1234H[X1]", "C0 34 12 15"},
      {"CLRB 1234H[X2]", "C1 34 12 15"}, {"CLRB A", "FA"},
      {"CLR R0", "syntax error"}, {"CLRB ER0", "syntax error"}, {"CLR PSWH", "syntax error"},
      {"CLRB DP", "syntax error"},
  });
}

// Values that are too wide lose their high bits without a report. The field sets the width, not
// the number: #1234H gives 34 12 after a word operation but 34 after ADDB, and an OFF, direct or
// USP offset keeps one byte where an X1 or X2 offset keeps two.
TEST_F(Encoding, WideValuesAreCutToTheirField) {
  check({
      {"CLR OFF 1234H", "B4 34 15"}, {"CLR 1234H", "B5 34 15"}, {"CLR 1FFH[USP]", "B3 FF 15"},
      {"CLR 12345H[X1]", "B0 45 23 15"}, {"ADD A, #12345H", "86 45 23"},
      {"ADDB A, #1234H", "86 34"}, {"MOVB R0, #1234H", "98 34"}, {"J 12345H", "03 45 23"},
      {"LC A, 12345H", "90 9C 45 23"}, {"L A, 123H[X2]", "E1 23 01"}, {"L A, 123H", "E5 23"},
      {"XNBL A, OFF 1FFH", "84 FF"}, {"DB -1, 256", "FF 00"}, {"DW 12345H", "45 23"},
  });
}

// The high digit of the operation byte is the operation, from 8 for ADD to F for XOR, and the low
// digit is the form: 0 for an immediate, 1 for A as the source, 2 for A as the destination, 3 for
// an OFF source. SUB 20H, OFF 30H is thus B5 20, A3, 30. A as the destination often has a shorter
// code, such as 28 plus the register number: SUB A, ER2 is 2A. The exceptions must stay
// exceptions: OR A, OFF takes the long form although ORB has a short one.
TEST_F(Encoding, ArithmeticAndLogic) {
  check({
      {"ADD ER1, #5", "45 80 05 00"}, {"ADD A, #1234H", "86 34 12"},
      {"ADDB A, #1234H", "86 34"}, {"ORB R2, #0FH", "22 E0 0F"}, {"OR X1, #1", "90 E0 01 00"},
      {"SUB ER0, A", "44 A1"}, {"SUB A, [DP]", "B2 A2"}, {"SUB A, DP", "92 A2"},
      {"SUB A, LRB", "A4 A2"}, {"SUB A, ER2", "2A"}, {"SUB A, OFF 30H", "A7 30"},
      {"SUB 20H, OFF 30H", "B5 20 A3 30"}, {"SUB LRB, OFF 30H", "A4 A3 30"},
      {"SBC X2, OFF 7", "91 B3 07"}, {"SBC A, ER3", "3B"}, {"CMP 1[X1], A", "B0 01 00 C1"},
      {"CMP A, #0", "C6 00 00"}, {"AND A, SSP", "A0 D2"}, {"AND A, ER0", "58"},
      {"OR A, ER1", "69"}, {"XOR A, #1", "F6 01 00"}, {"XOR A, OFF 5", "F7 05"},
      {"XOR ER0, A", "44 F1"}, {"XOR 2[USP], OFF 3", "B3 02 F3 03"}, {"XOR A, X1", "90 F2"},
      {"ADDB A, OFF 1", "87 01"}, {"ADDB A, R1", "09"}, {"ADCB R0, A", "20 91"},
      {"ADCB A, R7", "1F"}, {"SUBB A, PSWH", "A2 A2"}, {"SBCB A, R0", "38"},
      {"CMPB A, R3", "4B"}, {"CMPB A, 10H[X2]", "C1 10 00 C2"},
      {"ANDB 5[USP], #0FFH", "C3 05 D0 FF"}, {"ANDB A, R6", "5E"}, {"ORB A, R4", "6C"},
      {"XORB PSWL, OFF 2", "A3 F3 02"}, {"SUB A, 10H", "B5 10 A2"},
      // The exceptions.
      {"ADC ER0, A", "syntax error"}, {"ADC 10H, A", "syntax error"},
      {"ADC ER0, #1", "44 90 01 00"}, {"ADC A, ER1", "19"}, {"ADC ER0, OFF 1", "44 93 01"},
      {"ADD LRB, OFF 30H", "syntax error"}, {"ADC LRB, OFF 1", "syntax error"},
      {"AND LRB, OFF 1", "syntax error"}, {"ADD LRB, #1", "A4 80 01 00"},
      {"ADD LRB, A", "A4 81"}, {"AND LRB, A", "A4 D1"}, {"ADC LRB, #1", "A4 90 01 00"},
      {"ADC LRB, A", "syntax error"}, {"ADDB LRB, A", "syntax error"},
      {"XOR A, ER0", "syntax error"}, {"XOR A, ER3", "syntax error"},
      {"XORB A, R5", "25 F2"}, {"XORB A, PSWL", "A3 F2"},
      {"OR A, OFF 40H", "B4 40 E2"}, {"ORB A, OFF 40H", "E7 40"},
      // Not in the group.
      {"ADD A, A", "syntax error"}, {"ADD ER0, ER1", "syntax error"},
      {"ADD A, R0", "syntax error"}, {"ADDB A, ER0", "syntax error"}, {"ADD #1, A", "syntax error"},
  });
}

// When neither side is A, the prefix names the source and the next byte the destination: MOV ER0,
// ER1 is 45 for ER1, then 48 for ER0. An OFF destination puts its offset last, as in 46 7C 10.
// Immediates turn this round, with the destination as prefix, except where a register has its own
// code: MOVB R7, #1 is 98 + 7 = 9F. DP, X1 and X2 also have one-byte stores from A.
TEST_F(Encoding, Transfer) {
  check({
      {"MOV A, ER0", "44 99"}, {"MOV A, 10H", "B5 10 99"}, {"MOV A, LRB", "A4 99"},
      {"MOV ER1, A", "45 8A"}, {"MOV DP, A", "52"}, {"MOV X1, A", "50"}, {"MOV X2, A", "51"},
      {"MOV USP, A", "A1 8A"}, {"MOV LRB, A", "A4 8A"}, {"MOV 10H, A", "B5 10 8A"},
      {"MOV [DP], A", "B2 8A"}, {"MOV OFF 3, A", "B4 03 8A"},
      {"MOV ER0, #1234H", "44 98 34 12"}, {"MOV X1, #8000H", "60 00 80"},
      {"MOV X2, #1", "61 01 00"}, {"MOV DP, #2", "62 02 00"}, {"MOV LRB, #3", "57 03 00"},
      {"MOV SSP, #4", "A0 98 04 00"}, {"MOV 10H[X1], #5", "B0 10 00 98 05 00"},
      {"MOV ER0, ER1", "45 48"}, {"MOV ER3, [DP]", "B2 4B"}, {"MOV X1, ER0", "44 78"},
      {"MOV X2, 10H", "B5 10 79"}, {"MOV DP, X1", "90 7A"}, {"MOV USP, SSP", "A0 7B"},
      {"MOV SSP, USP", "A1 7E"}, {"MOV LRB, OFF 2", "B4 02 7F"}, {"MOV , ER0", "44 7D"},
      {"MOV , 2[X2]", "B1 02 00 7D"}, {"MOV OFF 10H, [DP]", "B2 7C 10"},
      {"MOV OFF 10H, ER2", "46 7C 10"},
      {"MOV 10H, ER0", "syntax error"}, {"MOV [DP], ER0", "syntax error"},
      {"MOV 1[X1], DP", "syntax error"}, {"MOV A, #1", "syntax error"}, {"MOV A, A", "syntax error"},
      {"MOVB A, R1", "21 99"}, {"MOVB A, PSWH", "A2 99"}, {"MOVB R1, A", "21 8A"},
      {"MOVB PSWH, A", "A2 8A"}, {"MOVB 1[USP], A", "C3 01 8A"},
      {"MOVB R7, #1", "9F 01"}, {"MOVB R0, #1234H", "98 34"}, {"MOVB PSWL, #1", "A3 98 01"},
      {"MOVB 20H, #1", "C5 20 98 01"}, {"MOVB R2, R3", "23 4A"}, {"MOVB R6, OFF 1", "C4 01 4E"},
      {"MOVB PSWL, R0", "20 88"}, {"MOVB PSWH, 10H", "C5 10 89"},
      {"MOVB OFF 10H, R1", "21 7C 10"},
      {"MOVB , R0", "syntax error"}, {"MOVB 10H, R1", "syntax error"}, {"MOVB R0, ER0", "syntax error"},
  });
}

// These forms take no prefix: the first byte holds operation and operand, and register numbers are
// added to a base, so L A, ER2 is 34 + 2 and LB A, R5 is 78 + 5. ST and STB give the same bytes
// for memory operands, D4 10 or D5 10 for example. What tells them apart is which registers they
// accept.
TEST_F(Encoding, LoadAndStore) {
  check({
      {"L A, #1234H", "67 34 12"}, {"L A, ER2", "36"}, {"L A, DP", "42"}, {"L A, X1", "40"},
      {"L A, X2", "41"}, {"L A, OFF 10H", "E4 10"}, {"L A, 10H", "E5 10"}, {"L A, [DP]", "E2"},
      {"L A, 3[USP]", "E3 03"}, {"L A, 20H[X1]", "E0 20 00"}, {"L A, 1234H[X2]", "E1 34 12"},
      {"LB A, #1234H", "77 34"}, {"LB A, R5", "7D"}, {"LB A, OFF 1", "F4 01"},
      {"LB A, 1", "F5 01"}, {"LB A, [DP]", "F2"}, {"LB A, 1[USP]", "F3 01"},
      {"LB A, 2[X1]", "F0 02 00"}, {"LB A, 2[X2]", "F1 02 00"},
      {"ST A, ER1", "89"}, {"ST A, OFF 10H", "D4 10"}, {"ST A, 10H", "D5 10"}, {"ST A, [DP]", "D2"},
      {"ST A, 1[USP]", "D3 01"}, {"ST A, 1[X1]", "D0 01 00"}, {"ST A, 1[X2]", "D1 01 00"},
      {"STB A, R7", "8F"}, {"STB A, OFF 1", "D4 01"}, {"STB A, 1", "D5 01"}, {"STB A, [DP]", "D2"},
      {"STB A, 1[USP]", "D3 01"}, {"STB A, 1[X1]", "D0 01 00"}, {"STB A, 1[X2]", "D1 01 00"},
      {"ST A, #1", "syntax error"}, {"LB A, ER0", "syntax error"}, {"L A, R0", "syntax error"},
      {"ST ER0, A", "syntax error"}, {"L A, USP", "syntax error"}, {"LB A, DP", "syntax error"},
      {"ST A, DP", "syntax error"}, {"L ER0, 1", "syntax error"},
  });
}

// The short forms belong to certain registers: INC DP is 72 where INC SSP needs A0 16, and INCB R3
// is A8 + 3. Shifts and rotates of A give one byte that is the same for the word and the byte
// mnemonic. XCHG takes A on the left side only.
TEST_F(Encoding, SingleOperand) {
  check({
      {"INC DP", "72"}, {"INC X1", "70"}, {"INC X2", "71"}, {"INC LRB", "FD"},
      {"INC ER0", "44 16"}, {"INC 10H", "B5 10 16"}, {"INC SSP", "A0 16"},
      {"DEC DP", "82"}, {"DEC X1", "80"}, {"DEC X2", "81"}, {"DEC LRB", "FE"},
      {"DEC USP", "A1 17"}, {"DEC [DP]", "B2 17"},
      {"INCB R3", "AB"}, {"INCB R0", "A8"}, {"INCB PSWH", "A2 16"}, {"INCB 1[X1]", "C0 01 00 16"},
      {"DECB R0", "B8"}, {"DECB R7", "BF"}, {"DECB [DP]", "C2 17"},
      {"ROL A", "33"}, {"ROLB A", "33"}, {"ROL ER0", "44 B7"}, {"RORB R1", "21 C7"},
      {"ROR A", "43"}, {"RORB A", "43"}, {"SLL A", "53"}, {"SLLB 10H", "C5 10 D7"},
      {"SRL A", "63"}, {"SRL X1", "90 E7"}, {"SRA A", "73"}, {"SRAB PSWL", "A3 F7"},
      {"SRAB A", "73"}, {"SLLB A", "53"}, {"SRLB A", "63"},
      {"XCHG A, ER1", "45 10"}, {"XCHGB A, R2", "22 10"}, {"XCHG A, 10H[X2]", "B1 10 00 10"},
      {"XCHGB A, OFF 4", "C4 04 10"},
      {"INC A", "syntax error"}, {"XCHG ER0, A", "syntax error"}, {"INCB ER0", "syntax error"},
      {"ROL", "syntax error"},
  });
}

// The bit number sits in the low three bits of the operation byte: SB starts at 18, so 21H.3 ends
// in 1B, and RB starts at 08, so bit 7 gives 0F. That is why bit 8 is refused. The two jumps take
// three bytes and count from their end, so a jump to $ has the displacement -3, FD.
TEST_F(Encoding, Bits) {
  check({
      {"SB 21H.3", "C5 21 1B"}, {"SB R0.0", "20 18"}, {"SB R7.7", "27 1F"},
      {"RB PSWL.7", "A3 0F"}, {"RB OFF 10H.1", "C4 10 09"}, {"SB 3[USP].2", "C3 03 1A"},
      {"MB C, [DP].7", "C2 2F"}, {"MB C, R0.0", "20 28"}, {"MB R1.2, C", "21 3A"},
      {"MB 2[X1].0, C", "C0 02 00 38"}, {"MB 2[X2].5, C", "C1 02 00 3D"},
      {"SBR R1", "21 11"}, {"RBR 10H", "C5 10 12"}, {"TRB [DP]", "C2 13"},
      {"MBR C, R2", "22 21"}, {"MBR OFF 30H, C", "C4 30 20"},
      {"JBR OFF 10H.0, $", "D8 10 FD"}, {"JBS OFF 10H.1, $+3", "E9 10 00"},
      {"JBS OFF 2AH.7, next\nnext:", "EF 2A 00"},
      {"SB ER0.1", "syntax error"}, {"JBR 10H.1, $", "syntax error"}, {"SB R0", "syntax error"},
      {"SB R0.8", "syntax error"}, {"SBR R1.1", "syntax error"}, {"MB R1.2, A", "syntax error"},
      {"JBR R0.1, $", "syntax error"},
  });
}

// The outer brackets mean code memory, so [DP] uses the register itself, prefix 92, while [[DP]]
// uses the data word that DP points at, prefix B2. With a table address the operand's bytes come
// before the operation and the address after it: 1000H[20H] is B5 20, A9, 00 10. ER0 can hold an
// address but cannot index a table.
TEST_F(Encoding, CodeMemory) {
  check({
      {"LC A, 1234H", "90 9C 34 12"}, {"LCB A, 1234H", "90 9D 34 12"},
      {"CMPC A, 1234H", "90 9E 34 12"}, {"CMPCB A, 1234H", "90 9F 34 12"},
      {"LC A, [ER0]", "44 A8"}, {"LCB A, [DP]", "92 AA"}, {"CMPC A, [[DP]]", "B2 AC"},
      {"CMPCB A, [5[USP]]", "B3 05 AE"}, {"LC A, [1[X1]]", "B0 01 00 A8"},
      {"LC A, 1000H[OFF 20H]", "B4 20 A9 00 10"}, {"LC A, 1000H[DP]", "92 A9 00 10"},
      {"LCB A, 1000H[X1]", "90 AB 00 10"}, {"CMPC A, 1000H[X2]", "91 AD 00 10"},
      {"CMPCB A, 1000H[USP]", "A1 AF 00 10"}, {"LC A, 1000H[20H]", "B5 20 A9 00 10"},
      {"LC A, 1000H[ER0]", "syntax error"}, {"LC ER0, 1", "syntax error"},
      {"LC A, 1[[DP]]", "syntax error"}, {"LCB A, [R0]", "syntax error"},
  });
}

// Displacements count from the end of the two-byte jump, so $ is -2, FE, and the reach is $+2-128
// to $+2+127. Beyond it, $+200 gives 198, C6, a valid jump to another place. VCAL adds its number
// to 10 and reports one outside 0 to 7.
TEST_F(Encoding, BranchesAndCalls) {
  check({
      {"J 1234H", "03 34 12"}, {"J [ER0]", "44 22"}, {"J [1234H[X1]]", "B0 34 12 22"},
      {"J [[DP]]", "B2 22"}, {"CAL 1234H", "32 34 12"}, {"CAL [ER2]", "46 23"},
      {"SJ $", "CB FE"}, {"SCAL $+2", "31 00"}, {"JEQ $+2+127", "C9 7F"},
      {"JNE $+2-128", "CE 80"}, {"JLT $+3", "CA 01"}, {"JLE $", "CF FE"}, {"JGT $", "C8 FE"},
      {"JGE $", "CD FE"}, {"JRNZ DP, $", "30 FE"},
      // Out of range: the displacement's low 8 bits, without a report.
      {"SJ $+200", "CB C6"}, {"SJ $-200", "CB 36"},
      {"VCAL 0", "10"}, {"VCAL 3", "13"}, {"VCAL 7", "17"},
      {"VCAL 8", "error"}, {"VCAL -1", "error"}, {"VCAL 0F3H", "error"},
      {"JRNZ X1, $", "syntax error"}, {"SJ [ER0]", "syntax error"}, {"J", "syntax error"},
  });
}

// The jumps end at 3, 5 and 8, so the displacements are 0 - 3 = FD, 9 - 5 = 04 and 0 - 8 = F8. The
// forward jump must have the same length before fwd is known, or the labels after it would move.
TEST_F(Encoding, BranchTargetsBackwardAndForward) {
  Assembly a = run("back: NOP\n SJ back\n SJ fwd\n JBR OFF 1.2, back\n NOP\nfwd: NOP\n");
  ASSERT_EQ(a.result, 10);
  EXPECT_EQ(a.hex(0, 10), "00 CB FD CB 04 DA 01 F8 00 00");
}

// The operand belongs to the spelling here: PUSHS accepts A and LRB and no other register, and
// XNBL takes an OFF address but not a direct one. SWAP and SWAPB share one code.
TEST_F(Encoding, FixedForms) {
  check({
      {"NOP", "00"}, {"RT", "01"}, {"RTI", "02"}, {"BRK", "FF"}, {"DAA", "93"}, {"DAS", "94"},
      {"EXTND", "F8"}, {"RC", "95"}, {"SC", "85"}, {"SWAP", "83"}, {"SWAPB", "83"},
      {"NOP76", "76"}, {"MUL", "90 35"}, {"MULB", "A2 34"}, {"DIV", "90 37"},
      {"DIVB", "A2 36"}, {"PUSHS A", "55"}, {"PUSHS LRB", "54"}, {"POPS A", "65"},
      {"POPS LRB", "64"}, {"XNBL A, OFF 12H", "84 12"},
      {"NOP A", "syntax error"}, {"PUSHS ER0", "syntax error"}, {"XNBL A, 12H", "syntax error"},
      {"nop", "00"}, {"Nop76", "76"},
  });
}

// The second $ gives 00 as well, although its byte lies at 1: $ stays at the start of the
// statement. 300 is 12CH and keeps 2C.
TEST_F(Encoding, Data) {
  check({
      {"DB 1, 2, 300", "01 02 2C"}, {"DW 1234H, -1", "34 12 FF FF"}, {"DB $, $", "00 00"},
      {"DB \"x\"", "syntax error"}, {"DB", "syntax error"},
  });
}

}  // namespace
