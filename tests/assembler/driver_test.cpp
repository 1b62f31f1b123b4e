// The driver: result sizes, the copy, every message with its channel, format and line number.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "assembler_fixture.h"
#include "zendrik.h"

namespace {

using Driver = AssemblerTest;

// Calls the assembler on small sources and compares the result, the output buffer, standard
// output, standard error and asm.log, which the fixture gathers in an Assembly. Three outcomes
// recur: success returns the final location counter, a counted error returns 0 but still copies
// the image, and a syntax error returns 0 and leaves the buffer alone. The image outlives a call,
// so a test that runs several sources may see bytes of an earlier one. Line numbers depend on how
// far the parser had read when it reported.
int occurrences(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

// Checks the half-open range from..to, so untouched(a, 3, 32768) starts right after a three-byte
// image.
bool untouched(const Assembly& a, std::size_t from, std::size_t to) {
  return std::all_of(a.buffer.begin() + from, a.buffer.begin() + to,
                     [](std::uint8_t b) { return b == kUntouched; });
}

TEST_F(Driver, SyntaxErrorIsReportedOnceWithItsLineAndLeavesTheBuffer) {
  Assembly a = run("NOP\nNOP NOP\nNOP\n");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.log, "Assembling: src.asm\nsrc.asm line 2\n");
  EXPECT_EQ(a.err, "src.asm line 2: syntax error\n");
  EXPECT_TRUE(untouched(a, 0, 32768));
}

TEST_F(Driver, ASyntaxErrorAtALineEndCarriesTheNextLine) {
  EXPECT_EQ(run("NOP\nADD A,\nNOP\n").err, "src.asm line 3: syntax error\n");
  // An instruction on a last line without its line end.
  EXPECT_EQ(run("NOP\nNOP").err, "src.asm line 2: syntax error\n");
}

TEST_F(Driver, RejectedCombinationsFailAtTheirOwnLine) {
  // The first offending token is on the statement's line, before its line end is read.
  for (const char* statement : {"ADC ER0, A", "XOR A, ER1", "ADD LRB, OFF 1", "MOV 10H, ER0",
                                "JBR 10H.1, $", "ST A, #1", "MOVB , R0", "ROMSIZE"}) {
    EXPECT_EQ(run(std::string("NOP\n") + statement + "\nNOP\n").err, "src.asm line 2: syntax error\n")
        << statement;
  }
}

TEST_F(Driver, CountedErrorsCarryTheFollowingLineAndStillCopyTheImage) {
  Assembly a = run("DB 11H\nNOP\n\n\nVCAL 9\nDB 22H\n");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.log, "Assembling: src.asm\nsrc.asm line 6: error: invalid VCAL\n");
  EXPECT_EQ(a.err, "src.asm line 6: error: invalid VCAL\n");
  EXPECT_EQ(a.hex(0, 3), "11 00 22");  // nothing emitted for the VCAL
  EXPECT_TRUE(untouched(a, 3, 32768));
}

// Two bytes are left at 32766. DW 0AAAAH fills them exactly, while MOV ER0, #1 needs four bytes
// and L A, #1 three, so neither stores its first bytes.
TEST_F(Driver, CodePastTheImageIsStoredAllOrNothing) {
  Assembly fits = run("ORG 32766\nDW 0AAAAH\n");
  EXPECT_EQ(fits.result, 32768);
  EXPECT_EQ(fits.hex(32766, 2), "AA AA");

  Assembly over = run("ORG 32766\nMOV ER0, #1\n");
  EXPECT_EQ(over.result, 0);
  EXPECT_EQ(over.err, "src.asm line 3: error: Code exceeds 32k ROM size!\n");  // once: pass 2
  EXPECT_TRUE(untouched(over, 32766, 32768));  // the counter did not move: 32766 copied
  Assembly three = run("ORG 32766\nL A, #1\n");
  EXPECT_EQ(three.result, 0);
  EXPECT_EQ(three.err, "src.asm line 3: error: Code exceeds 32k ROM size!\n");

  // A word list is stored byte by byte and cut in the middle.
  Assembly words = run("ORG 32765\nDW 1122H, 3344H\n");
  EXPECT_EQ(words.result, 0);
  EXPECT_EQ(occurrences(words.err, "Code exceeds 32k ROM size!"), 1);
  // The list needs four bytes and three are left: 22 11 44 is stored and the final 33 is dropped,
  // with one report.
  EXPECT_EQ(words.hex(32765, 3), "22 11 44");
}

// The number is read as a signed 32-bit value, so 0FFFFFFFFH is reported as -1. 32768 is allowed
// because it is the end of the image, where nothing more can be stored. ORG takes a plain number,
// neither a name nor an expression.
TEST_F(Driver, OriginOutsideTheImageIsRefused) {
  Assembly beyond = run("ORG 32769\nNOP\n");
  EXPECT_EQ(beyond.result, 0);
  EXPECT_EQ(beyond.err, "src.asm line 1: error: ORG 32769 lies outside the 32k ROM\n");
  EXPECT_EQ(beyond.hex(0, 1), "00");  // stayed at 0
  EXPECT_TRUE(untouched(beyond, 1, 32768));

  Assembly negative = run("ORG 0FFFFFFFFH\n");
  EXPECT_EQ(negative.err, "src.asm line 1: error: ORG -1 lies outside the 32k ROM\n");
  EXPECT_EQ(negative.result, 0);
  EXPECT_TRUE(untouched(negative, 0, 32768));

  EXPECT_EQ(run("ORG 32768\n").result, 32768);
  EXPECT_EQ(bytesOf("ORG START"), "syntax error");
  EXPECT_EQ(bytesOf("ORG 100H+2"), "syntax error");
}

// ORG moves the counter without emitting, so NOP followed by ORG 10H returns 16, not 1. An empty
// source returns 0, the same value as a failure.
TEST_F(Driver, ResultIsTheFinalLocationCounter) {
  EXPECT_EQ(run("ORG 100H\nNOP\n").result, 0x101);
  EXPECT_EQ(run("NOP\nORG 10H\n").result, 0x10);
  EXPECT_EQ(run("").result, 0);
  EXPECT_EQ(run("; only a comment\n\n").result, 0);
}

// The i * 7 + 3 pattern gives neighbouring bytes different values, so a shifted or zeroed copy
// would show. The copy starts at 0 even when the code starts at 7F00H: 32512 preloaded bytes plus
// 4 emitted ones make 32516.
TEST_F(Driver, PreloadFillsTheImageAndOrgCopiesFromZero) {
  std::string image(32768, '\0');
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + 3);
  dir.write("image.bin", image);
  Assembly a = run("PRELOAD \"image.bin\"\nORG 7F00H\nDB 1, 2, 3, 4\n");
  ASSERT_EQ(a.result, 32516);
  EXPECT_TRUE(std::equal(a.buffer.begin(), a.buffer.begin() + 32512,
                         reinterpret_cast<const std::uint8_t*>(image.data())));
  EXPECT_EQ(a.hex(32512, 4), "01 02 03 04");
  EXPECT_TRUE(untouched(a, 32516, 32768));

  // A later call without preload copies what the first left where it does not emit.
  Assembly b = run("ORG 10H\nDB 9\n", "second.asm");
  ASSERT_EQ(b.result, 17);
  EXPECT_TRUE(std::equal(b.buffer.begin(), b.buffer.begin() + 16,
                         reinterpret_cast<const std::uint8_t*>(image.data())));
  EXPECT_EQ(b.hex(16, 1), "09");

  // A short preload fills only its length.
  dir.write("short.bin", "\x55\x66");
  Assembly c = run("PRELOAD \"short.bin\"\nORG 4\n", "third.asm");
  EXPECT_EQ(c.result, 4);
  // Bytes 2 and 3 still come from the first preload: 2 * 7 + 3 = 17 and 3 * 7 + 3 = 24, so the
  // line reads 55 66 11 18.
  EXPECT_EQ(c.hex(0, 4), hexOf(reinterpret_cast<const std::uint8_t*>("\x55\x66"), 2) + " " +
                             hexOf(reinterpret_cast<const std::uint8_t*>(image.data()) + 2, 2));
}

// The error is raised before the line end is read, so the number is that of the PRELOAD itself.
// The path of 1205 characters must appear whole in the message, and a directory gets the same
// message as a missing file.
TEST_F(Driver, PreloadThatCannotBeReadIsAnErrorOnItsOwnLine) {
  Assembly a = run("NOP\nPRELOAD \"missing.bin\"\nNOP\n");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.err, "src.asm line 2: error: preload: can't open missing.bin\n");
  std::string longPath;
  for (int i = 0; i < 300; ++i) longPath += "sub/";
  longPath += "x.bin";
  EXPECT_EQ(run("PRELOAD \"" + longPath + "\"\n").err,
            "src.asm line 1: error: preload: can't open " + longPath + "\n");
  std::filesystem::create_directory(dir.path() / "folder.bin");
  EXPECT_EQ(run("PRELOAD \"folder.bin\"\n").err,
            "src.asm line 1: error: preload: can't open folder.bin\n");
}

TEST_F(Driver, ValueListsHold256Values) {
  std::string source = "DB 0";
  for (int i = 1; i < 300; ++i) source += ", " + std::to_string(i);
  Assembly a = run(source + "\n");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(occurrences(a.err, "src.asm line 1: error: expression lists can only be 256 long\n"), 43);
  EXPECT_EQ(occurrences(a.err, "src.asm line 2: error: expression lists can only be 256 long\n"), 1);
  EXPECT_EQ(a.hex(250, 6), "FA FB FC FD FE FF");
  EXPECT_TRUE(untouched(a, 256, 32768));
}

TEST_F(Driver, DeepNestingOverflowsTheParserStack) {
  std::string deep = "DB " + std::string(20000, '(') + "1" + std::string(20000, ')') + "\n";
  Assembly a = run(deep);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.err, "src.asm line 1: yacc stack overflow\n");
  EXPECT_EQ(a.log, "Assembling: src.asm\nsrc.asm line 1\n");
  std::string fine = "DB " + std::string(1000, '(') + "1" + std::string(1000, ')') + "\n";
  EXPECT_EQ(run(fine).result, 1);
  // "DB", k parentheses, "1" and its closing parenthesis take k + 5 entries: 10000 fit, one
  // more overflows.
  auto nested = [](int k) {
    return "DB " + std::string(k, '(') + "1" + std::string(k, ')') + "\n";
  };
  EXPECT_EQ(run(nested(9995)).result, 1);
  EXPECT_EQ(run(nested(9996)).err, "src.asm line 1: yacc stack overflow\n");
}

// The log line is written before the source is opened, so it is there although nothing was
// assembled.
TEST_F(Driver, UnopenableSourceSaysSoOnStandardOutputOnly) {
  Assembly a = runPath("nothere.asm");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.out, "can't open input nothere.asm\n");
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(a.log, "Assembling: nothere.asm\n");
  EXPECT_TRUE(untouched(a, 0, 32768));
}

// A directory can be opened but not read, which takes another path than a missing file: this
// message goes to standard error and the log.
TEST_F(Driver, UnreadableSourceIsAReportedFailure) {
  std::filesystem::create_directory(dir.path() / "folder.asm");
  Assembly a = runPath("folder.asm");
  EXPECT_EQ(a.result, 0);
  EXPECT_NE(a.err.find("folder.asm line 1: error: can't read input folder.asm\n"), std::string::npos)
      << a.err;
  EXPECT_NE(a.log.find("folder.asm line 1: error: can't read input folder.asm\n"), std::string::npos);
  EXPECT_TRUE(untouched(a, 0, 32768));
}

TEST_F(Driver, ASourceWithoutASizeIsReadToItsEnd) {
  // A pipe tells no size beforehand: it is read in growing pieces, and both passes see it all.
  ASSERT_EQ(mkfifo((dir.path() / "pipe.asm").c_str(), 0600), 0);
  std::string source = "DW end\n";
  for (int i = 0; i < 5000; ++i) source += "  NOP ; filler\n";
  source += "end: DB 1\n";
  // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread of its
  // own. The data can be read just once, hence both passes must work from one reading.
  std::thread writer([&] { std::ofstream(dir.path() / "pipe.asm") << source; });
  Assembly a = runPath("pipe.asm");
  writer.join();
  EXPECT_EQ(a.result, 2 + 5000 + 1);
  // Two bytes of DW and 5000 NOPs put end at 5002, which is 138AH.
  EXPECT_EQ(a.hex(0, 3), "8A 13 00");  // end: 5002
  EXPECT_EQ(a.hex(5002, 1), "01");
  EXPECT_EQ(a.err, "");
}

TEST_F(Driver, ASourceOfMoreTokensThanPassOneKeepsIsScannedAgain) {
  // Over two million line ends: the final pass reads the source again, to the same lines.
  std::string source = "DW end\n" + std::string(2200000, '\n') +
                       "end: DB 1\nPRELOAD \"missing.bin\"\nVCAL 9\n";
  Assembly a = run(source);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.err,
            "src.asm line 2200003: error: preload: can't open missing.bin\n"
            "src.asm line 2200005: error: invalid VCAL\n");
  EXPECT_EQ(a.hex(0, 3), "02 00 01");
}

// The first run creates the log, so the comparison at the end shows that neither refused call
// added a line.
TEST_F(Driver, NullArgumentsLogNothing) {
  run("NOP\n");
  unsigned char buffer[4] = {};
  EXPECT_EQ(assemble(nullptr, "src.asm"), 0);
  EXPECT_EQ(assemble(buffer, nullptr), 0);
  EXPECT_EQ(dir.read("asm.log"), "Assembling: src.asm\n");
}

TEST_F(Driver, LogIsAppendedCallByCall) {
  run("NOP\n", "one.asm");
  Assembly b = run("NOP NOP\n", "two.asm");
  EXPECT_EQ(b.log, "Assembling: one.asm\nAssembling: two.asm\ntwo.asm line 1\n");
}

// The failed division still emits a 0 byte, keeping later addresses in place. A single message
// shows that pass 1 stays silent, and it must: D is not known there yet, though 10 / D becomes 5
// in the final pass.
TEST_F(Driver, DivisionByZeroIsAnErrorOfTheFinalPass) {
  Assembly a = run("NOP\nDB 1 / 0\n");
  EXPECT_EQ(a.result, 0);
  // Reported as the quotient is formed, before the line end is read.
  EXPECT_EQ(a.err, "src.asm line 2: error: division by zero\n");
  EXPECT_EQ(a.hex(0, 2), "00 00");
  EXPECT_EQ(run("DB 5 % (2 - 2)\n").err, "src.asm line 1: error: remainder of a division by zero\n");
  // A forward-referenced divisor reads 0 in pass 1 only: no report.
  Assembly forward = run("DB 10 / D\nD EQU 2\n");
  EXPECT_EQ(forward.err, "");
  EXPECT_EQ(forward.result, 1);
  EXPECT_EQ(forward.hex(0, 1), "05");
}

// The explicit lengths keep the text after the NUL, where a plain literal would end.
TEST_F(Driver, NulBytesAreSyntaxErrorsOutsideComments) {
  EXPECT_EQ(run(std::string("NOP\n\0NOP\n", 9)).err, "src.asm line 2: syntax error\n");
  EXPECT_EQ(run(std::string("NOP ; a\0b\nNOP\n", 14)).result, 2);
  EXPECT_EQ(run(std::string("PRELOAD \"a\0b\"\n", 15)).err, "src.asm line 1: syntax error\n");
}

// Arithmetic is 32-bit and wraps, and DW shows the low half, so >> 16 brings the upper half into
// view. 80000000H / -1 must wrap to 80000000H instead of trapping. The operators do not rank as in
// C: 6 | 1 & 3 is (6 | 1) & 3 = 3, where C gives 7. Shift counts are taken modulo 32, so 1 << 33
// is 2.
TEST_F(Driver, ExpressionsFollowTheirPrecedence) {
  struct Case {
    const char* expression;
    const char* word;
  } cases[] = {
      {"1 + 2 << 3", "18 00"}, {"1 | 2 + 3", "05 00"},  {"6 | 1 & 3", "03 00"},
      {"8 >> 1 + 1", "02 00"}, {"7 / -2", "FD FF"},     {"-7 % 2", "FF FF"},
      {"-8 >> 1", "FC FF"},    {"1 << 33", "02 00"},    {"2 * 3 + 4 * 5", "1A 00"},
      {"10 - 4 - 3", "03 00"}, {"--5", "05 00"},        {"6 ^ 3", "05 00"},
      {"(1 + 2) * 3", "09 00"}, {"-(80000000H) >> 16", "00 80"},
      {"80000000H / -1 >> 16", "00 80"}, {"80000000H % -1", "00 00"},
      {"0FFFFFFFFH * 0FFFFFFFFH", "01 00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bytesOf(std::string("DW ") + c.expression), c.word) << c.expression;
}

// A label takes the counter before its line's directive acts: third is 2 although ORG moves on to
// 10H. In a list $ is the address of the statement, so the fifth word is 10H, not 18H.
TEST_F(Driver, LabelsAndDirectivesShareLines) {
  Assembly a = run("NOP\nfirst:\nsecond: NOP\nthird: ORG 10H\nfourth: DW first, second, third, fourth, $\n");
  ASSERT_EQ(a.result, 0x1A);
  EXPECT_EQ(a.hex(0x10, 10), "01 00 01 00 02 00 10 00 10 00");
  EXPECT_EQ(run("NOP\nlast:").result, 1);  // a label needs no line end
  EXPECT_EQ(run("NOP\nK EQU 3").result, 1);
}

}  // namespace
