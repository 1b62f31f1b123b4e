// Calls: argument texts, parameters, several functions of a name, undefined names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "script/argument_readings.h"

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

// Numbers travel beside their "%g" texts: what a native reads of one is what reading the text
// gives, also where the text no longer holds the number itself (past six digits, fractions, the
// exponent forms, minus zero, infinities, NaN). Each value is passed as an expression and as a
// variable, by a call run interpreted and then compiled.
TEST_F(Calls, NumberArgumentsReadAsTheirTextsRead) {
  struct Case {
    const char* expression;
    const char* text;  // nullptr: a NaN, whose sign is the processor's
  } cases[] = {
      {"999999", "999999"},          {"0 - 999999", "-999999"},     {"1000000", "1e+06"},
      {"999999.5", "1e+06"},         {"0 - 999999.5", "-1e+06"},    {"1234567", "1.23457e+06"},
      {"0.1234567", "0.123457"},     {"0.1", "0.1"},                {"0.00001", "1e-05"},
      {"2.5", "2.5"},                {"0x10", "16"},                {"0 * (0 - 1)", "-0"},
      {"1 / 0", "inf"},              {"0 - 1 / 0", "-inf"},         {"0 / 0", nullptr},
      {"1e300", "1e+300"},           {"1e300 * 1e300", "inf"},      {"2147483648", "2.14748e+09"},
      {"0 - 2147483649", "-2.14748e+09"}, {"4294967296 * 4294967296", "1.84467e+19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    FakeHostHarness t;
    t.run(std::string("num v = ") + c.expression + "; void hook() { capture(" + c.expression +
          ", v); }");
    for (int round = 0; round < 3; ++round) t.call("hook");
    ASSERT_EQ(capturedCalls().size(), 3u);
    for (const CapturedCall& call : capturedCalls()) {
      for (int k = 0; k < 2; ++k) {
        const std::string& text = call.texts[k];
        if (c.text) {
          EXPECT_EQ(text, c.text);
          char percentG[64];
          std::snprintf(percentG, sizeof percentG, "%g", t.value("v"));
          EXPECT_EQ(text, percentG);
        } else {
          EXPECT_NE(text.find("nan"), std::string::npos) << text;
        }
        const double decimal = decimalReading(text.c_str());
        if (std::isnan(decimal)) {
          EXPECT_TRUE(std::isnan(call.decimals[k]));
        } else {
          EXPECT_EQ(call.decimals[k], decimal) << text;
          EXPECT_EQ(std::signbit(call.decimals[k]), std::signbit(decimal)) << text;
        }
        EXPECT_EQ(call.integers[k], integerReading(text.c_str())) << text;
        EXPECT_EQ(call.truncated[k], truncatedReading(text.c_str())) << text;
      }
    }
  }
}

// A script function's parameters read their arguments as natives do; a string parameter takes
// a number's text.
TEST_F(Calls, ParametersReadNumbersAsTheirTextsRead) {
  struct Case {
    const char* arguments;
    double a;
    const char* s;
    double b;
  } cases[] = {
      {"1234567, 0.1234567, 999999", 1234570, "0.123457", 999999},
      {"0 - 999999.5, 1000000 * 1000000, 0 * (0 - 1)", -1000000, "1e+12", -0.0},
      {"0.1, 65536 * 16, 0x7FFFFFFF", 0.1, "1.04858e+06", 2147480000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    FakeHostHarness t;
    t.run(std::string("void f(num a, string s, num b) { } f(") + c.arguments + ");");
    EXPECT_EQ(t.value("a"), c.a);
    EXPECT_STREQ(referencedText(t.engine(), t.value("s")), c.s);
    EXPECT_EQ(t.value("b"), c.b);
    EXPECT_EQ(std::signbit(t.value("b")), std::signbit(c.b));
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
