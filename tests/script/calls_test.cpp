// Calls: argument texts, parameters, several functions of a name, undefined names.
#include <gtest/gtest.h>

#include "fake_host.h"

namespace {

class Calls : public FakeHostTest {};

TEST_F(Calls, PassArgumentsAsTexts) {
  struct Case {
    const char* script;
    std::vector<std::string> first;  // the texts of the first call, up to the first empty one
  } cases[] = {
      {"capture(0x1000, 255);", {"4096", "255"}},
      {"capture(\"Hello\", \"Title\");", {"\"Hello\"", "\"Title\""}},
      {"string s = \"abc\"; capture(s);", {"\"abc\""}},
      {"capture(1234567, 0.5, 32767);", {"1.23457e+06", "0.5", "32767"}},
      {"capture((1+2)*3);", {"3"}},
      {"capture(0+(1+2)*3);", {"9"}},
      {"string s = \"abc\"; capture(s + 1, 2);", {"", "2"}},
      {"capture(1, 2, 3, 4, 5, 6, 7, 8, 9);", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"capture();", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FakeHostHarness t;
    t.run(c.script);
    ASSERT_EQ(capturedCalls().size(), 1u);
    std::vector<std::string> texts = capturedCalls()[0].texts;
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    EXPECT_EQ(texts, c.first);
  }
}

TEST_F(Calls, ALeadingParenthesisIsLostAndTheRestMultiplies) {
  run("x = capture((1+2)*3);");
  EXPECT_EQ(value("x"), 3);  // capture(3) * 3
}

TEST_F(Calls, BindParametersAsGlobalVariables) {
  run("void f(num a, string s, num b) { got = a; t = s; } f(2.5, \"xy\");"
      "void g(num a) { seen = a; } g();"
      "num h(num p) { return p; }");
  EXPECT_EQ(value("got"), 2.5);
  EXPECT_EQ(value("a"), 0);  // g() rebinds a
  EXPECT_EQ(value("seen"), 0);
  EXPECT_EQ(value("b"), 0);
  EXPECT_EQ(symbol("s")->kind, SymbolKind::StringVariable);
  EXPECT_STREQ(referencedText(engine(), value("t")), "\"xy\"");
  EXPECT_EQ(call("h"), 0);  // a hook call binds 0
}

TEST_F(Calls, RunEveryFunctionOfANameNativesFirst) {
  run("num ran = 0; num abs() { ran = ran + 1; return 5; } x = abs(0 - 3);"
      "num twice() { return 1; } num twice() { return 2; } y = twice();");
  EXPECT_EQ(value("x"), 5);
  EXPECT_EQ(value("ran"), 1);
  EXPECT_EQ(value("y"), 2);
}

TEST_F(Calls, UndefinedNamesAreGroupings) {
  run("x = g(1); void g(num a) { } y = nothing(1, 2);");
  EXPECT_EQ(value("x"), 1);
  EXPECT_EQ(value("y"), 2);
  std::string log = file("script.log");
  EXPECT_NE(log.find("Error: Unknown variable: g\n"), std::string::npos);
  EXPECT_NE(log.find("Error: Unknown variable: nothing\n"), std::string::npos);
}

TEST_F(Calls, VariablesOfTheNameArePassedOver) {
  run("num v = 3; x = v(1);");
  EXPECT_EQ(value("x"), 0);
  EXPECT_EQ(value("v"), 3);
}

TEST_F(Calls, FunctionsDefinedLaterAreFoundFromBodies) {
  run("num first() { return later(); } num later() { return 9; } x = first();");
  EXPECT_EQ(value("x"), 9);
}

TEST_F(Calls, TheCallResultIsTheFramesResult) {
  run("num f() { capture(1); } x = f();");
  EXPECT_EQ(value("x"), 1);
}

TEST_F(Calls, HooksCalledFromInsideANativeNestAtTheCurrentDepth) {
  run("num n = 0; num inner() { n = n + 1; capture(n); reenter(); return n; }"
      "x = inner(); num keep = capture(99);");
  EXPECT_EQ(value("n"), 7);  // top level plus seven bodies, the eighth refused
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Error: cannot create more scopes");
  EXPECT_EQ(value("x"), 7);
  EXPECT_EQ(engine().depth, 0);
  EXPECT_EQ(engine().argumentDepth, 0);
  ASSERT_EQ(capturedCalls().size(), 8u);
  EXPECT_EQ(capturedCalls()[6].texts[0], "7");
  EXPECT_EQ(capturedCalls()[7].texts[0], "99");  // argument blocks were all given back
}

}  // namespace
