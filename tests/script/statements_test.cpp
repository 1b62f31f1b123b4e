// Statements: declarations and definitions, if/else, while, for, return, blocks and scopes.
#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

struct Case {
  const char* script;
  const char* variable;
  double expected;
};

class Statements : public FakeHostTest {};

TEST_F(Statements, RunAsTheScriptsExpect) {
  const Case cases[] = {
      // if / else see only the statement before
      {"num c = 1; a = 0; b = 0; if (c) { a = 1; } else { b = 1; }", "a", 1},
      {"num c = 1; a = 0; b = 0; if (c) { a = 1; } else { b = 1; }", "b", 0},
      {"num c = 0; a = 0; b = 0; if (c) { a = 1; } else { b = 1; }", "a", 0},
      {"num c = 0; a = 0; b = 0; if (c) { a = 1; } else { b = 1; }", "b", 1},
      {"num a = 1; num b = 0; r = 0; if (a) r = r + 1; else if (b) r = r + 10; else r = r + 100;", "r", 101},
      {"num a = 0; num b = 1; r = 0; if (a) r = r + 1; else if (b) r = r + 10; else r = r + 100;", "r", 10},
      {"num a = 0; num b = 0; r = 0; if (a) r = r + 1; else if (b) r = r + 10; else r = r + 100;", "r", 0},
      {"else x = 1;", "x", 1},
      // while: at most 4096 rounds
      {"num n = 0; while (1) { n = n + 1; }", "n", 4096},
      {"num n = 0; while (n < 10) n = n + 1;", "n", 10},
      {"num k = 0; num c() { k = k + 1; return 1; } while (c()) { }", "k", 4097},
      // for is no loop
      {"num i = 5; num ran = 0; for (i = 0; i < 10; i++) { ran = 1; }", "i", 6},
      {"num i = 5; num ran = 0; for (i = 0; i < 10; i++) { ran = 1; }", "ran", 0},
      // return and the return marker
      {"num f() { if (c) { return 1; } return 0; } num c = 1; x = f();", "x", 0},
      {"num g() { if (c) return 1; else return 0; } num c = 1; x = g();", "x", 1},
      {"num g() { if (c) return 1; else return 0; } num c = 0; x = g();", "x", 0},
      {"num h() { x = 0 - 9001; y = 1; } num y = 0; h();", "y", 0},
      {"num h() { 5; } x = h();", "x", 5},
      {"x = 1; return 2; x = 3;", "x", 1},
      // declarations
      {"void v = 1;", "v", 1},
      {"num q; q = 4;", "q", 4},
      // a surplus "}" ends the top level; a missing ";" leaves the last statement unrun
      {"a = 1; } a = 2;", "a", 1},
      {"num b = 0; num f() { b = 1; b = 2 } f();", "b", 1},
      // a nested block used as a statement stores its result in the enclosing frame
      {"num f() { { 7; } } x = f();", "x", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FakeHostHarness t;
    t.run(c.script);
    EXPECT_EQ(t.value(c.variable), c.expected);
  }
}

TEST_F(Statements, DefinitionsMakeFunctionsAndDeclarationsVariables) {
  run("num f() { return 1; } string s = \"x\"; void (g); num h(1);");
  ASSERT_NE(symbol("f"), nullptr);
  EXPECT_EQ(symbol("f")->kind, SymbolKind::ScriptFunction);
  EXPECT_EQ(symbol("s")->kind, SymbolKind::StringVariable);
  EXPECT_EQ(symbol("g"), nullptr);  // a declaration of a variable named by its second token, "("
  EXPECT_NE(symbol("("), nullptr);
  EXPECT_EQ(symbol("h")->kind, SymbolKind::NumberVariable);  // ends with ";": a declaration
}

TEST_F(Statements, TheNinthRunningBlockIsRefusedWithTheScopeMessage) {
  // top level, body, six nested blocks: eight running; one more is refused.
  run("num deep() { { { { { { { inner = 1; } } } } } } after = 1; }"
      "num deeper() { { { { { { { { innermost = 1; } } } } } } } after2 = 1; }"
      "deep(); deeper();");
  EXPECT_EQ(value("inner"), 1);
  EXPECT_EQ(value("after"), 1);
  EXPECT_EQ(symbol("innermost"), nullptr);
  EXPECT_EQ(value("after2"), 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Error: cannot create more scopes");
  EXPECT_EQ(ui.boxes[0].caption, "Error");
  EXPECT_EQ(engine().depth, 0);
}

TEST_F(Statements, RecursionStopsAtTheScopeLimit) {
  run("num n = 0; num r() { n = n + 1; r(); } r();");
  EXPECT_EQ(value("n"), 7);  // top level plus seven bodies
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
