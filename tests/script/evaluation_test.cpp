// Expressions: no precedence, the odd operators, numbers, names and text references.
#include <gtest/gtest.h>

#include <cmath>

#include "fake_host.h"

namespace {

struct Case {
  const char* script;
  const char* variable;
  double expected;
};

class Evaluation : public FakeHostTest {};

TEST_F(Evaluation, ComputesWithoutPrecedence) {
  // Operators group from the right: 10 - 2 - 3 is 10 - (2 - 3), or 11, and a > 1 && b > 1 is a >
  // (1 && (b > 1)), here 2 > 0. Likewise -7 >> 1 negates 7 >> 1 and gives -3, while (0 - 7) >> 1
  // gives -4. Shift counts wrap at 32, so 1 << 33 is 2. In 1e-3 the number ends at the e, leaving
  // 1 - 3.
  const Case cases[] = {
      {"x = 2 * 3 + 4;", "x", 14},
      {"x = 10 - 2 - 3;", "x", 11},
      {"x = (10 - 2) - 3;", "x", 5},
      {"x = 7 % 3;", "x", 1},
      {"x = (0 - 7) % 2;", "x", -1},
      {"x = 2 ^ 10;", "x", 1024},
      {"x = (0 - 7) >> 1;", "x", -4},
      {"x = -7 >> 1;", "x", -3},
      {"x = 1 << 33;", "x", 2},
      {"x = 6 & 3 | 8;", "x", 2},
      {"x = 0x10;", "x", 16},
      {"x = 0b11;", "x", 17},
      {"x = 0xFFFFFFFF;", "x", -1},
      {"x = 12abc;", "x", 12},
      {"x = 1.5e3;", "x", 1500},
      {"x = 0X1F;", "x", 0},
      {"x = 1e-3;", "x", -2},
      {"x = 3 4;", "x", 4},
      {"num a = 5; a++; x = a;", "x", 6},
      {"num a = 5; ++a; x = a;", "x", 6},
      {"num a = 5; x = a++;", "x", 5},
      {"num a = 5; x = ++a;", "x", 6},
      {"num a = 5; a--; x = a;", "x", 4},
      {"num a = 5; a += 5; x = a;", "x", 5},
      {"x = 1 += 2;", "x", 2},
      {"x = !0;", "x", 0},
      {"x = ~5;", "x", 5},
      {"num a = 2; num b = 0; if (a > 1 && b > 1) x = 1;", "x", 1},
      {"num a = 2; num b = 0; x = 0; if ((a > 1) && (b > 1)) x = 1;", "x", 0},
      {"x = 1 || 0;", "x", 1},
      {"x = 0 || 5;", "x", 1},
      {"a = b = 3;", "a", 3},
      {"a = b = 3;", "b", 3},
      {"Count = 3; x = COUNT;", "x", 3},
      {"x = (0 / 0) == 1;", "x", 1},
      {"x = (0 / 0) >= 1;", "x", 1},
      {"x = (0 / 0) < 1;", "x", 0},
      {"x = 5 % 0;", "x", 0},
      {"x =- 1;", "x", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each row gets a fresh harness because script variables are global and would carry over, such
    // as x and a, into the next row.
    FakeHostHarness t;
    t.run(c.script);
    EXPECT_EQ(t.value(c.variable), c.expected);
  }
}

TEST_F(Evaluation, SkippedRestsCallNothing) {
  // The left sides of x and y already settle the result, so only z calls f and the counter ends at
  // 1.
  run("num calls = 0; num f(num a) { calls = calls + 1; return 1; }"
      "x = (0) && f(1); y = 1 || f(1); z = 1 && f(1);");
  EXPECT_EQ(value("x"), 0);
  EXPECT_EQ(value("y"), 1);
  EXPECT_EQ(value("z"), 1);
  EXPECT_EQ(value("calls"), 1);
}

TEST_F(Evaluation, ExclamationEqualsAssignsToTheExclamationMark) {
  run("num a = 1; num b = 2; if (a != b) x = 7;");
  // The condition assigns b to a variable named "!" and tests the result, 2. The branch would also
  // run under a true comparison of 1 and 2, so this value is what tells the two apart.
  EXPECT_EQ(value("!"), 2);
  EXPECT_EQ(value("x"), 7);
  EXPECT_NE(file("script.log").find("Warning: Variable not found.  Creating: !\n"), std::string::npos);
}

TEST_F(Evaluation, TextReferencesDesignateTheirOwnText) {
  // Comparing strings compares references: t shares the reference of s, while u has the same
  // characters from another literal and is not equal.
  run("string s = \"a\"; string u = \"a\"; t = s; same = s == t; other = s == u;"
      "num n = 5; string w = 5; k = s + 1;");
  EXPECT_EQ(value("same"), 1);
  EXPECT_EQ(value("other"), 0);
  EXPECT_EQ(symbol("t")->kind, SymbolKind::StringVariable);
  EXPECT_EQ(symbol("n")->kind, SymbolKind::NumberVariable);
  EXPECT_EQ(symbol("w")->kind, SymbolKind::StringVariable);
  ASSERT_NE(referencedText(engine(), value("s")), nullptr);
  EXPECT_STREQ(referencedText(engine(), value("s")), "\"a\"");
  // A variable of string kind need not designate a text: w holds a plain number, so callers must
  // expect null here whatever the kind says.
  EXPECT_EQ(referencedText(engine(), value("w")), nullptr);
  EXPECT_EQ(referencedText(engine(), value("k")), nullptr);  // computed: designates nothing
  EXPECT_EQ(symbol("k")->kind, SymbolKind::StringVariable);
}

TEST_F(Evaluation, AStringVariableNeverBecomesANumberAgain) {
  // Neither storing a number nor declaring the name again with num changes the kind, and the
  // second declaration also leaves the value 3 in place.
  run("string s = \"a\"; s = 3; num s;");
  EXPECT_EQ(symbol("s")->kind, SymbolKind::StringVariable);
  EXPECT_EQ(value("s"), 3);
}

TEST_F(Evaluation, LogsUnknownNamesAndCreations) {
  // An assignment's target is first read as a value, so a new name logs an error before its
  // creation. In (a) = 1 the token just before the equals sign is the closing parenthesis, so that
  // becomes the variable, and reading a does not create it.
  run("num y = 1; x = y; x = z; (a) = 1;");
  EXPECT_EQ(file("script.log"),
            "Error: Unknown variable: x\n"
            "Warning: Variable not found.  Creating: x\n"
            "Error: Unknown variable: z\n"
            "Error: Unknown variable: a\n"
            "Warning: Variable not found.  Creating: )\n");
  EXPECT_EQ(value(")"), 1);
  EXPECT_EQ(symbol("a"), nullptr);
}

// The same tokens read again and again: a name unknown on the first rounds is logged on each
// read until an assignment creates it, and from then on reads its value; a second entry of the
// name (a function) never hides the first.
TEST_F(Evaluation, ANameReadsItsFirstEntryOnEveryRound) {
  run("num n = 0; num sum = 0;\n"
      "void step() { sum = sum + late; if (n == 1) { late = 10; } }\n"
      "while (n < 3) { n = n + 1; step(); }\n"
      "num late(num a) { return 5; }\n"
      "n = 0; while (n < 2) { n = n + 1; step(); }");
  // Comparing the whole log also proves that the four later calls of step, two of them after the
  // function late is defined, add no line.
  EXPECT_EQ(file("script.log"),
            "Error: Unknown variable: late\n"  // the sum's read
            "Error: Unknown variable: late\n"  // the assignment's target, read as a primary first
            "Warning: Variable not found.  Creating: late\n");
  EXPECT_EQ(value("sum"), 40);  // 0, then 10 twice, then 10 twice more
  EXPECT_EQ(symbol("late")->kind, SymbolKind::NumberVariable);
}

TEST_F(Evaluation, RemainderByZeroIsZeroWithALogLine) {
  // The second remainder divides the lowest 32-bit integer by -1, whose quotient does not fit in
  // 32 bits; the result must still be 0.
  run("x = 5 % 0; y = (0 - 2147483648) % (0 - 1);");
  EXPECT_EQ(value("x"), 0);
  EXPECT_EQ(value("y"), 0);
  EXPECT_NE(file("script.log").find("Error: remainder by zero, the result is 0\n"), std::string::npos);
}

TEST_F(Evaluation, DivisionByZeroFollowsTheFloatingPointRules) {
  // Unlike the remainder, division yields an infinity or a NaN, and the NaN needs isnan because it
  // does not equal itself.
  run("x = 1 / 0; y = 0 / 0;");
  EXPECT_TRUE(std::isinf(value("x")));
  EXPECT_TRUE(std::isnan(value("y")));
}

}  // namespace
