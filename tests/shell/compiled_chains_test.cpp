// Compiled evaluations change nothing a script can see: each script below runs with every
// evaluation compiled at its first run and with none compiled, its hook called several times,
// and both runs must leave the same trace (boxes, hook values, "script.log", every symbol).
#include <gtest/gtest.h>

#include <string>

#include "bindings/bindings_host.h"
#include "bindings/natives.h"
#include "script/interpreter.h"
#include "shell/app.h"
#include "support/app_fixture.h"

namespace {

// One script to be run under several compile thresholds. It carries no expected result: traceOf
// turns a run into text, and the tests compare that text with the one from a run that never
// compiles. A script may therefore be malformed or end early, as long as it does so in the same
// way each time. The name only labels a failure.
struct Script {
  const char* name;
  const char* text;
  // Entries that give just a name and a text get kStepBudget. A small budget of its own makes a
  // script stop in the middle of its work, where a difference in counting steps would show.
  std::int64_t stepBudget = kStepBudget;
};

// Runs the text in an app of its own, so no symbol, box or log line passes from one run to the
// next, and returns everything observed as one string. As text, a NaN left by both runs compares
// equal, which comparing the numbers with == would not give.
std::string traceOf(const std::string& text, std::int32_t compileAfter, std::int64_t budget) {
  AppHarness harness;
  App& app = *harness.app;
  ScriptEngine& engine = app.engine;
  startScriptEngine(engine, bindingsScriptHost(app.bindings));
  // The threshold and the budget are set before runScripts, so the script's top-level statements
  // already run under them, not just the hook calls.
  engine.chains.compileAfter = compileAfter;
  engine.stepBudget = budget;
  // The natives are registered before the script runs, so its top-level code can call them, and a
  // script that defines a function named abs meets a native of that name already there.
  for (int i = 0; i < kNativeCount; ++i) registerNative(engine, kNativeTable[i].name, kNativeTable[i].fn);
  appendScriptText(engine, text.data(), static_cast<std::int32_t>(text.size()));
  runScripts(engine);
  std::string trace;
  // After the start-up run and after each hook call: the value and text of every symbol.
  for (int round = 0; round <= 4; ++round) {
    // Round 0 records the state that the start-up run left; rounds 1 to 4 each call the hook once
    // first. Symbols live on between the calls, so a script that counts in n can change something
    // on its second or third call, after its statements have already run.
    if (round > 0) trace += "hook " + std::to_string(callByName(engine, "hook")) + "\n";
    // Symbols are listed in table order, so two runs that create the same names in a different
    // order give different traces, even when all the values agree.
    for (std::int32_t i = 0; i < engine.symbols.count; ++i) {
      const ScriptSymbol& s = engine.symbols.entries[i];
      if (s.kind == SymbolKind::Native) continue;
      // A value may refer to a text. The text is traced beside the number, so equal numbers that
      // refer to different texts still show as a difference; a null result is written as a dash.
      const char* referenced = referencedText(engine, s.value);
      trace += std::string(s.name) + " " + std::to_string(static_cast<int>(s.kind)) + " " +
               std::to_string(s.value) + " " + (referenced ? referenced : "-") + "\n";
    }
    // The result left in each block frame is compared too, although no script variable holds it.
    for (int frame = 0; frame < kBlockFrames; ++frame)
      trace += "frame " + std::to_string(engine.frames[frame].result) + "\n";
    // A run cut short by the step budget or by a nesting limit must leave the same depth and
    // nesting as the evaluator's walk. Tracing both after each round shows a count that was raised
    // and not lowered again.
    trace += "depth " + std::to_string(engine.depth) + " nesting " +
             std::to_string(engine.evaluationNesting) + "\n";
  }
  // The boxes of all rounds follow in the order they were shown, so a call made twice, skipped or
  // moved shows here even if every symbol ends up equal.
  for (const auto& box : harness.ui.boxes) trace += "box " + std::string(box.caption) + ": " + box.text + "\n";
  finishScriptEngine(engine);
  return trace + harness.file("script.log");
}

// A hook whose one statement is a sum of `terms` ones: deeper than the evaluator's nesting.
std::string longSum(int terms) {
  // The first 1 is part of the opening text, so the loop adds one term fewer than asked:
  // longSum(3) gives s = 1 + 1 + 1.
  std::string text = "void hook() { s = 1";
  for (int i = 1; i < terms; ++i) text += " + 1";
  return text + "; }\n";
}

// A hook whose statement has `words` primaries in one level: past the reach of a level.
std::string longLevel(int words) {
  // longLevel(2) gives r = 5 w w + 1. The count in n stands after the long statement, so the trace
  // also tells whether the hook went on past it.
  std::string text = "num w = 2; void hook() { r = 5";
  for (int i = 0; i < words; ++i) text += " w";
  return text + " + 1; n = n + 1; }\n";
}

// Many scripts depend on their state changing between hook calls. In AGroupingThatBecomesACall, 9
// = 1 runs only in the second call, so 9 (5) is evaluated in the first call before 9 has been
// assigned and again afterwards; a form compiled in the first call has to notice. The entries with
// a budget of their own loop on while (1), and the count in n records how far they came: a
// compiled run that spent its steps at another rate would stop at another n.
const Script kScripts[] = {
    {"TheBenchLoops",
     "num n = 0; num m = 0; void inc(num a) { m = a + 1; }\n"
     "void hook() { n = 0; while (n < 4096) { n = n + 1; writebyte(32768 + n, n); inc(m); } }\n"},
    {"ChainsOfEveryOperator",
     "num a = 6; num b = 3; num z = 0;\n"
     "void hook() { x = a * b + 4 - 1 / 2; y = a > b == 1 >= 0 < 2 <= 3; q = a & b | 8 ^ 2;"
     " s = a << 33 >> 1 % 5; r = a % z; t = a = b = 3; u = 7 % 0 - 1; v = 0 - 1 >> 1; }\n"},
    {"NanComparisonsAndLogicalSkips",
     "num nan = 0; void f(num a) { MsgBox(a, \"f\"); }\n"
     "void hook() { nan = 0 / 0; a = nan == 1; b = nan < 1; c = nan >= 2; d = 0 && f(1) + (2);"
     " e = 1 || f(2); g = 1 && f(3); h = 0 || (f(4)); k = 0 && x = 5; l = nan && 1; }\n"},
    {"IncrementsAndPassedOverOperators",
     "num i = 5;\n"
     "void hook() { i++; ++i; j = i++; k = ++i; --i; i--; x += 5; y = !i; z = ~i; w = q ++ r;"
     " v = ++ late; late = 1; u = p ++; }\n"},
    {"GroupingsAndCallsBesideThem",
     "num n = 0;\n"
     "void hook() { a = (1 + 2) * 3; b = abs((0 - 1 + 2) * 3); c = abs(0 + (1 + 2) * 3);"
     " d = (1, 2); e = nosuch(1, 2); f = abs(1; g = ((((4)))); h = (2) (3); n = n + 1; }\n"},
    {"AGroupingThatBecomesACall",
     "num n = 0;\n"
     "void hook() { y = 3 (4); k = (3 = 7) + 3 (4); n = n + 1; if (n == 2) { 9 = 1; } z = 9 (5); }\n"},
    {"ASkippedRestThatChangesShape",
     "void hook() { k = ((8 = 1) - 0 && 8 (2, 3) + 4) + 100; }\n"},
    {"IncrementsThatChangeTheirTokens",
     "num n = 0;\n"
     "void hook() { x = ++ q; w = r ++ ; n = n + 1; if (n == 2) { q = 10; } if (n == 3) { ; = 4; } }\n"},
    {"StringsAndTextReferences",
     "string s = \"abc\"; num n = 0;\n"
     "void g(string t, num q) { MsgBox(t, \"g\"); u = t; }\n"
     "void hook() { t = s; e = s == t; f = \"x\" == \"x\"; g(s, 2); g(s + 1, 3); g(\"lit\", n);"
     " MsgBox(u, \"u\"); n = n + 0.5; MsgBox(n * 1000000, \"big\"); MsgBox(0 - 0, \"zero\"); }\n"},
    {"UnknownNamesAndAssignmentsThatCreate",
     "void hook() { a = nosuch + 1; (b) = 2; c =- 1; fresh = fresh + 1; d = 1 e = 2; }\n"},
    {"StatementsIfElseWhileForReturn",
     "num n = 0; num r = 0;\n"
     "num f(num c) { if (c) return 1; else return 0; }\n"
     "num g(num c) { if (c) { return 1; } return 0; }\n"
     "void hook() { n = n + 1; if (n > 2) r = f(n); else r = g(n); else r = 7;"
     " while (r < 10) r = r + 3; for (i = 0; i < 3; i++) { n = n + 100; } x = 0 - 9001; n = 5; }\n"},
    {"BlocksInsideExpressionsAndScopes",
     "num d = 0;\n"
     "void deep() { { { { { { { { d = d + 1; } } } } } } } }\n"
     "void hook() { x = 1 + { 5; }; deep(); y = { { 2; } }; d = d + { 3; }; }\n"},
    {"CallsNestedPastTheArgumentBlocks",
     "void hook() { x = abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs("
     "abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(abs(0 - 3))))))))))))))))))))))"
     "))))))))))))); }\n"},
    {"ARecursionThatMeetsTheScopeLimit",
     "num d = 0; num f(num a) { d = d + 1; x = a + f(a + 1) * 2; }\n"
     "void hook() { d = 0; f(1); }\n"},
    {"NativeCallsWithNumbersAtTheTextsEdges",
     "num big = 1234567; num frac = 0.1234567; string s = \"lit\"; num k = 0;\n"
     "void hook() { k = k + 1; MsgBox(999999, 1000000); MsgBox(0 - 999999.5, frac);"
     " MsgBox(big, 0.00001); MsgBox(0 / 0, 1 / 0); MsgBox(0 * (0 - 1), s); MsgBox(\"text\", s + 1);"
     " writebyte(32768 + k, big); r = readbyte(32768 + k); writefloat(32800, frac);"
     " f = readfloat(32800); w = round(frac * 1000, 2); a = abs(0 - 999999.5);"
     " m = makeword(big, 1000000); q = pow(2, 0.5); g = gettablevalue(1e6, 0 - 0.5, 0); }\n"},
    {"ScriptFunctionsWithStringsAndNumbers",
     "string s = \"abc\"; num n = 0;\n"
     "void put(string t, num a, string u) { MsgBox(t, u); MsgBox(a, t); last = t; }\n"
     "num twice(num a) { return a * 2; }\n"
     "void hook() { n = n + 1; put(s, n, \"lit\"); put(n * 1000000, 0.1234567, s);"
     " put(twice(n), twice(twice(n)), last); x = twice(1234567); y = twice(n) + twice(0.5);"
     " put(); put(, 5); }\n"},
    {"ARecursionWithStringsThatMeetsTheScopeLimit",
     "num d = 0; void r(string t, num a) { d = d + 1; MsgBox(t, a); if (a < 9) r(t, a + 1); }\n"
     "void hook() { d = 0; r(\"deep\", 1); r(d, 0.5); }\n"},
    {"LoneNamesThatComeToBeKnown",
     "void hook() { MsgBox(late, undefinedyet); late = 5; MsgBox(late, \"x\"); }\n"},
    {"ANativeAndScriptFunctionsOfOneName",
     "num ran = 0; num abs(num a) { ran = ran + a; } num abs(string t) { MsgBox(t, ran); }\n"
     "void hook() { x = abs(0 - 2.5); y = abs(1234567); z = abs(\"q\"); }\n"},
    {"ArgumentsThatEndAtABlock",
     "num m = 0;\n"
     "void hook() { x = abs(n { m = m + 1; }); MsgBox(q { 5; }, 1); E = 0; E(i { m = m + 2; }); }\n"},
    {"AStepBudgetThatRunsOut",
     "num n = 0; void hook() { while (1) { n = n + 1; m = abs(n) + (n && 1); } }\n", 3000},
    // Compiled blocks: the statements of loops, blocks and bodies run from their lists.
    {"WhileLoopsAndTheirRounds",
     "num n = 0; num k = 0; num c = 0;\n"
     "void hook() { n = 0; while (1) { n = n + 1; } k = 0; while (k < 10) k = k + 3;"
     " c = 0; while (c < 3) { c = c + 1; return c * 10; } while (0) n = 99; w = n + k + c; }\n"},
    {"ElseSeesOnlyTheStatementBeforeIt",
     "num a = 0; num r = 0;\n"
     "void hook() { a = a + 1; if (a > 2) r = 1; else r = 2; else r = 3; { else e = a; }"
     " while (0) x = 1; else w = a; { 0; } else q = a; if (a == 2) { 7; } else { p = a; }"
     " nan = 0 / 0; else v = a; }\n"},
    {"ReturnsAndTheMarkerInBlocks",
     "num f(num c) { if (c) { return 1; } return 0; }\n"
     "num g(num c) { if (c) return 1; else return 0; }\n"
     "num h(num c) { { return c + 1; } c = 50; }\n"
     "void hook() { a = f(1) + g(1) + g(0) + h(2); b = { 0 - 9001; 5; }; never = 1; }\n"},
    {"TheMarkerEndsTheBlockWhateverMadeIt",
     "num n = 0; void hook() { n = n + 1; ends(); x = 0 - 9001; n = n + 100; }\n"
     "void ends() { { 0 - 9001 } after = 1; }\n"},
    {"BodiesThatMoveWithTheirCondition",
     "num n = 0; num y = 0; num k = 0;\n"
     "void hook() { n = n + 1; if (q(1, 2)) y = y + 5; k = 0; while (k < 2 + w(1, 2)) k = k + 1;"
     " if (n == 2) q = 1; if (n == 3) w = 0; }\n"},
    {"BlocksPastTheScopesInALoop",
     "num i = 0; num x = 0;\n"
     "void hook() { i = 0; while (i < 3) { i = i + 1; { { { { { { { x = x + 1; } } } } } } } } }\n"},
    {"ALoneCallCompiledAgainInALoop",
     "num i = 0;\n"
     "void hook() { i = 0; while (i < 4) { i = i + 1; abs(q (i)); MsgBox(abs(q (i)), \"q\"); if (i == 2) q = 5; } }\n"},
    {"ABlockThatRanShallowMeetsTheScopes",
     "num d = 0; num r(num a) { { d = d + 1; if (a < 9) r(a + 1); } }\n"
     "void hook() { d = 0; r(1); r(5); }\n"},
    {"StatementsLeftShortOrIncomplete",
     "num n = 0;\n"
     "void hook() { if (1) ; while (0) ; else ; if ; while ; n = n + 1; for (;;) { n = 50; }"
     " { n = n + 1; m = 2 } { if } }\n"},
    {"TypeWordsAndDefinitionsInLoops",
     "num i = 0;\n"
     "void hook() { i = 0; while (i < 3) { num z = i; string s = \"t\"; i = i + 1; void made() { 5; } } }\n"},
    {"StringFlagsAndUnknownNamesInLoops",
     "string s = \"a\"; num i = 0;\n"
     "void hook() { i = 0; while (i < 3) { t = s; i = i + 1; u = t == s; z = nosuch + i; } }\n"},
    {"AStepBudgetThatRunsOutInNestedLoops",
     "num n = 0; void hook() { while (1) { while (1) { n = n + 1; } } }\n", 5000},
    {"AStepBudgetThatRunsOutOnATail",
     "num n = 0; void hook() { while (1) { n = n + 1; m = 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 +"
     " 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 } } }\n", 3001},
};

TEST(CompiledChains, RunExactlyAsTheEvaluatorWalks) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    // The run that never compiles is the reference, made once for each script. Both sides come
    // from the same build, so a change in what the language does moves them together and does not
    // fail here; only a disagreement between them does.
    const std::string interpreted = traceOf(script.text, kNeverCompile, script.stepBudget);
    EXPECT_EQ(traceOf(script.text, 0, script.stepBudget), interpreted);
    // Threshold 0 compiles at the first run. With kCompileAfter a script can start out walked and
    // go on compiled, so the state left by the walk has to suit the compiled form.
    EXPECT_EQ(traceOf(script.text, kCompileAfter, script.stepBudget), interpreted);
  }
}

// Equal traces alone would also pass if no run reached the nesting limit, so the last check looks
// for the limit's message in the log of the 4200-term sum. The slightly shorter sum and the long
// level are only compared with their own walks.
TEST(CompiledChains, MeetTheNestingLimitAndTheReachAsTheEvaluatorDoes) {
  for (const std::string& text : {longSum(4200), longSum(4090), longLevel(4100)}) {
    const std::string interpreted = traceOf(text, kNeverCompile, kStepBudget);
    EXPECT_EQ(traceOf(text, 0, kStepBudget), interpreted);
  }
  // The limit is met: the log says so.
  EXPECT_NE(traceOf(longSum(4200), 0, kStepBudget).find(kNestedTooDeeply), std::string::npos);
}

}  // namespace
