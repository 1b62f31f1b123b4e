// Every mnemonic against every operand shape: the accepted combinations are exactly the
// instruction set's 2599, and all others are syntax errors.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assembler_fixture.h"
#include "zendrik.h"

namespace {

// One text per operand shape. A bit operand stands for its eight bit numbers.
std::vector<std::string> operandShapes() {
  // These families are reused below: both stand alone, the word names also appear in brackets, and
  // the byte names also take a bit number.
  std::vector<std::string> word = {"ER0", "ER1", "ER2", "ER3", "DP", "X1", "X2", "USP", "SSP",
                                   "LRB"};
  std::vector<std::string> byte = {"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "PSWH",
                                   "PSWL"};
  std::vector<std::string> memory = {"OFF 3", "3", "[DP]", "3[USP]", "3[X1]", "3[X2]"};
  std::vector<std::string> shapes = {"A", "C", "#3", "3[DP]", "3[OFF 3]", "3[3]"};
  for (auto* family : {&word, &byte})
    for (const std::string& r : *family) shapes.push_back(r);
  for (const std::string& m : memory) shapes.push_back(m);
  for (const std::string& w : word) shapes.push_back("[" + w + "]");
  for (const std::string& m : memory) shapes.push_back("[" + m + "]");
  for (const std::string& b : byte) shapes.push_back(b + ".3");
  for (const std::string& m : memory) shapes.push_back(m + ".3");
  // "[DP]" is both the pointer form and DP in brackets: one shape.
  std::vector<std::string> unique;
  // The lists give 64 texts and "[DP]" occurs twice, leaving 63. Without this step its
  // combinations would be counted twice.
  for (const std::string& s : shapes)
    if (std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  return unique;
}

// The test loops over this array, so a new mnemonic needs an entry here and in kExpected, and the
// totals at the end of the test must follow.
const char* const kMnemonics[] = {
    "ADC", "ADCB", "ADD", "ADDB", "AND", "ANDB", "BRK", "CAL", "CLR", "CLRB", "CMP", "CMPB",
    "CMPC", "CMPCB", "DAA", "DAS", "DEC", "DECB", "DIV", "DIVB", "EXTND", "INC", "INCB", "J",
    "JBR", "JBS", "JEQ", "JGE", "JGT", "JLE", "JLT", "JNE", "JRNZ", "L", "LB", "LC", "LCB",
    "MB", "MBR", "MOV", "MOVB", "MUL", "MULB", "NOP", "OR", "ORB", "POPS", "PUSHS", "RB",
    "RBR", "RC", "ROL", "ROLB", "ROR", "RORB", "RT", "RTI", "SB", "SBC", "SBCB", "SBR", "SC",
    "SCAL", "SJ", "SLL", "SLLB", "SRA", "SRAB", "SRL", "SRLB", "ST", "STB", "SUB", "SUBB",
    "SWAP", "SWAPB", "TRB", "VCAL", "XCHG", "XCHGB", "XNBL", "XOR", "XORB", "NOP76"};

// The accepted combinations of each mnemonic.
const std::map<std::string, int> kExpected = {
    {"ADD", 64}, {"ADC", 48}, {"SUB", 65}, {"SBC", 65}, {"CMP", 65}, {"AND", 64}, {"OR", 65},
    {"XOR", 61}, {"ADDB", 65}, {"ADCB", 65}, {"SUBB", 65}, {"SBCB", 65}, {"CMPB", 65},
    {"ANDB", 65}, {"ORB", 65}, {"XORB", 65}, {"MOV", 240}, {"MOVB", 224}, {"L", 14},
    {"LB", 15}, {"ST", 10}, {"STB", 14}, {"CLR", 17}, {"CLRB", 17}, {"INC", 16}, {"INCB", 16},
    {"DEC", 16}, {"DECB", 16}, {"ROL", 17}, {"ROLB", 17}, {"ROR", 17}, {"RORB", 17},
    {"SLL", 17}, {"SLLB", 17}, {"SRL", 17}, {"SRLB", 17}, {"SRA", 17}, {"SRAB", 17},
    {"XCHG", 16}, {"XCHGB", 16}, {"SB", 128}, {"RB", 128}, {"MB", 256}, {"SBR", 16},
    {"RBR", 16}, {"TRB", 16}, {"MBR", 32}, {"JBR", 8}, {"JBS", 8}, {"LC", 23}, {"LCB", 23},
    {"CMPC", 23}, {"CMPCB", 23}, {"J", 17}, {"CAL", 17}, {"SJ", 1}, {"SCAL", 1}, {"JEQ", 1},
    {"JNE", 1}, {"JLT", 1}, {"JLE", 1}, {"JGT", 1}, {"JGE", 1}, {"JRNZ", 1}, {"VCAL", 1},
    {"NOP", 1}, {"RT", 1}, {"RTI", 1}, {"BRK", 1}, {"DAA", 1}, {"DAS", 1}, {"EXTND", 1},
    {"RC", 1}, {"SC", 1}, {"SWAP", 1}, {"SWAPB", 1}, {"NOP76", 1}, {"MUL", 1}, {"MULB", 1},
    {"DIV", 1}, {"DIVB", 1}, {"PUSHS", 2}, {"POPS", 2}, {"XNBL", 1}};

// Sends the process's standard error to /dev/null for the length of a test and puts it back
// afterwards. The temporary directory is made in the initializer list because the constructor body
// already creates an entry in it.
class Combinations : public ::testing::Test {
 protected:
  Combinations() : dir(memoryBackedDir()) {
    // Hundreds of thousands of calls: no log (a directory where it would be), no stderr.
    std::filesystem::create_directory(dir->path() / "asm.log");
    // Text still buffered belongs to the real standard error, so it is flushed before the
    // descriptor changes.
    std::fflush(stderr);
    // The duplicate keeps the original stream open, and the destructor needs it to restore
    // descriptor 2.
    savedStderr_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~Combinations() override {
    // Flushed while descriptor 2 still points to /dev/null, so leftover messages do not surface
    // after the restore.
    std::fflush(stderr);
    dup2(savedStderr_, 2);
    close(savedStderr_);
  }

  // Accepted: the statement assembles to at least one byte (nothing here counts an error).
  bool accepted(const std::string& statement) {
    // The same file is overwritten for each statement, and it has to be closed before the
    // assembler reads it.
    std::FILE* f = std::fopen("c.asm", "w");
    std::fputs(statement.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
    return assemble(buffer_, "c.asm") > 0;
  }

  std::unique_ptr<TempDir> dir;

 private:
  // The calls write a source file each: in memory where the system offers it.
  static std::unique_ptr<TempDir> memoryBackedDir() {
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
    auto made = std::make_unique<TempDir>();
    // TMPDIR is changed only while the directory is being made. A variable that was not set before
    // is removed again and not left empty.
    if (previous) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    return made;
  }

  int savedStderr_ = -1;
  unsigned char buffer_[32768] = {};
};

// Among the shapes only bit operands contain ".3", so counting that text counts them: "R0.3, 3.3"
// gives 2.
int bitOperands(const std::string& statement) {
  int count = 0;
  for (std::size_t p = statement.find(".3"); p != std::string::npos; p = statement.find(".3", p + 1))
    ++count;
  return count;
}

// Each mnemonic is tried alone, with one operand and with two: 1 + 63 + 64 * 63 = 4096 statements,
// the extra first operand being the empty one. The accepted ones are counted and compared per
// mnemonic, then in total, so a wrongly accepted form shows up just as a missing one does.
TEST_F(Combinations, ExactlyTheInstructionSetIsAccepted) {
  std::vector<std::string> shapes = operandShapes();
  std::vector<std::string> firsts = shapes;
  firsts.push_back("");  // MOV's missing destination
  int total = 0;
  for (const char* mnemonic : kMnemonics) {
    std::vector<std::string> statements = {mnemonic};
    for (const std::string& a : shapes) statements.push_back(std::string(mnemonic) + " " + a);
    for (const std::string& a : firsts)
      for (const std::string& b : shapes)
        statements.push_back(std::string(mnemonic) + " " + a + ", " + b);
    int count = 0;
    for (const std::string& s : statements) {
      if (!accepted(s)) continue;
      int bits = bitOperands(s);
      if (bits) {
        // The other bit numbers are accepted alike.
        std::string low = s, high = s;
        // Only the first bit operand is changed, and a second one keeps its 3. Bits 0 and 7 are
        // the ends of the range and stand in for the numbers between.
        low.replace(low.find(".3"), 2, ".0");
        high.replace(high.find(".3"), 2, ".7");
        EXPECT_TRUE(accepted(low)) << low;
        EXPECT_TRUE(accepted(high)) << high;
      }
      // A statement with a bit operand stands for eight, even if it has two: sixteen accepted bit
      // forms make 128, the figure listed for SB.
      count += bits ? 8 : 1;
    }
    auto expected = kExpected.find(mnemonic);
    // This has to be an ASSERT, as the next line reads through the iterator and must not run when
    // the mnemonic has no entry.
    ASSERT_NE(expected, kExpected.end()) << mnemonic;
    EXPECT_EQ(count, expected->second) << mnemonic;
    total += count;
  }
  // A map silently drops a repeated key, so the size check catches a mnemonic listed twice or left
  // out.
  EXPECT_EQ(kExpected.size(), 84u);
  EXPECT_EQ(total, 2599);
}

}  // namespace
