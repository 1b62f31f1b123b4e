// The scanner: number notations, longest match, keywords in any case, comments, strings, lines.
#include <string>

#include "assembler_fixture.h"
#include "zendrik.h"

namespace {

using Lexer = AssemblerTest;

// Feeds the scanner short sources and judges it by the assembled bytes, or by the error and its
// line number. The fixture's bytesOf serves single statements and run whole sources.
TEST_F(Lexer, NumbersAndLongestMatch) {
  // Numbers wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1. A hex number must start with a
  // digit, so ABH is a name, and an undefined name reads 0 without an error.
  struct Case {
    const char* source;
    const char* bytes;
  } cases[] = {
      {"DW 0ffffh", "FF FF"},  {"DW 0xFFFF", "FF FF"},   {"DW 65535", "FF FF"},
      {"DW 0AH", "0A 00"},     {"DW 12h", "12 00"},      {"DW 0abH", "AB 00"},
      {"DW 0x1F", "1F 00"},    {"DW 100000000H", "00 00"}, {"DW 4294967297", "01 00"},
      {"DW 0AB", "syntax error"},  // 0 then the identifier AB
      {"DW 12AB", "syntax error"}, {"DW 1h2", "syntax error"}, {"DW 0x", "syntax error"},
      {"DW 0x1h", "syntax error"}, {"DW ABH", "00 00"},  // an identifier, never defined
      {"SB R0.07", "syntax error"}, {"SB R0 .3", "20 1B"},
      {"DB 1 < 2", "syntax error"}, {"DB 1 > 2", "syntax error"}, {"DB 1.", "syntax error"},
      {"DB 'a'", "syntax error"}, {"DB 1 @", "syntax error"}, {"ROMSIZE", "syntax error"},
      {"MOV A, ER0", "44 99"}, {"mov a, er0", "44 99"}, {"Mov A, Er0", "44 99"},
      {"NOP\t;\tcomment", "00"}, {"\tNOP\r", "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(bytesOf(c.source), c.bytes) << c.source;
}

// "a" is the accumulator in lower case. A longer word is a name even if it starts with a keyword,
// and R8 and ER4 lie just past the register ranges.
TEST_F(Lexer, KeywordsAreReservedInAnyCase) {
  EXPECT_EQ(bytesOf("a EQU 1"), "syntax error");
  EXPECT_EQ(bytesOf("nop: NOP"), "syntax error");
  EXPECT_EQ(bytesOf("DBX EQU 5\nDB DBX"), "05");
  EXPECT_EQ(bytesOf("R8 EQU 6\nER4 EQU 7\nDB R8, ER4"), "06 07");
}

TEST_F(Lexer, CommentOnTheLastLineNeedsItsLineEnd) {
  EXPECT_EQ(run("NOP\n; done").err, "src.asm line 2: syntax error\n");
  EXPECT_EQ(run("NOP\n; done\n").result, 1);
}

TEST_F(Lexer, CarriageReturnAloneDoesNotEndALine) {
  EXPECT_EQ(run("NOP\rNOP\n").err, "src.asm line 1: syntax error\n");
  EXPECT_EQ(run("NOP\r\nNOP\r\n").result, 2);
}

// VCAL stands on the third line of text and, being reported one line late, would give 4. It gives
// 3 because the line end inside the string was skipped.
TEST_F(Lexer, StringLineEndsAreNotCounted) {
  Assembly a = run("PRELOAD \"two\nlines\"\nVCAL 9\n");
  EXPECT_EQ(a.err,
            "src.asm line 1: error: preload: can't open two\nlines\n"
            "src.asm line 3: error: invalid VCAL\n");
}

TEST_F(Lexer, TokensLongerThanOneReadOfTheSourceStayWhole) {
  // A comment, a name and a string each far longer than the scanner reads at a time.
  const std::string name(40000, 'n');
  const std::string path(30000, 'p');
  Assembly a = run("; " + std::string(100000, 'c') + "\nNOP\n" + name + ": NOP\nDW " + name +
                   "\nPRELOAD \"" + path + "\"\n");
  EXPECT_EQ(a.result, 0);  // the preload fails
  EXPECT_EQ(a.err, "src.asm line 5: error: preload: can't open " + path + "\n");
  EXPECT_EQ(a.hex(0, 4), "00 00 01 00");
  // Symbols stay readable after a failed call: the first NOP takes address 0, so the long name is
  // 1.
  EXPECT_EQ(getsymvalue(name.c_str()), 1);
}

}  // namespace
