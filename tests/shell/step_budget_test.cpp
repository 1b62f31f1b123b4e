// Runaway scripts: the step budget of each host call, the stop that unwinds it, one showing of
// a repeated box per call, and the cap of "script.log".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/host_call.h"
#include "script_test_support.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

std::vector<std::string> boxTexts(const platform::MemoryUi& ui) {
  std::vector<std::string> out;
  for (const platform::ShownBox& box : ui.boxes) out.push_back(box.caption + "|" + box.text);
  return out;
}

const std::string kScope = "Error|Error: cannot create more scopes";
std::string stopped(const std::string& what) {
  return "Error: stopped " + what + ": it ran more than 10000000 steps (statements and calls) in one go";
}

struct Runaway {
  const char* shape;
  const char* script;  // defines the hook "runaway"
  std::vector<std::string> boxes;
  std::vector<std::string> log;
};

const std::string kF8 = "void runaway() { runaway(); runaway(); runaway(); runaway(); runaway(); "
                        "runaway(); runaway(); runaway(); }\n";

class RunawayShapes : public ::testing::TestWithParam<Runaway> {};

// Each shape, at the real budget: one box and one line name the stopped hook, its value is 0,
// every frame has unwound, and the next hook runs as usual.
TEST_P(RunawayShapes, EndWithinTheBudgetWithOneLineAndOneBox) {
  const Runaway& c = GetParam();
  AppHarness h;
  h.startWith(std::string(c.script) + "num n = 0;\nvoid after() { return 7; }\n");
  EXPECT_EQ(h.call("runaway"), 0);
  EXPECT_EQ(h.app->engine.depth, 0);
  EXPECT_EQ(h.app->engine.argumentDepth, 0);
  EXPECT_EQ(boxTexts(h.ui), c.boxes);
  EXPECT_EQ(lines(h.file("script.log")), c.log);
  EXPECT_EQ(h.call("after"), 7);
  EXPECT_EQ(h.ui.boxes.size(), c.boxes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RunawayShapes,
    ::testing::Values(
        Runaway{"NestedEndlessLoops",
                "void runaway() { while (1) { while (1) { while (1) { n = n + 1; } } } }\n",
                {"Error|" + stopped("runaway")},
                {stopped("runaway")}},
        Runaway{"ExponentialRecursion", kF8.c_str(),
                {kScope, "Error|" + stopped("runaway")},
                // Every call from the eighth running block on is refused with the scope box.
                {"Message box repeated 4374995 times, not shown again: Error: Error: cannot create "
                 "more scopes",
                 stopped("runaway")}},
        // Many calls in one statement: refused at the nesting limit, they still pay a step
        // each, so the repeats stay below the budget (found by fuzzing: a call that ran
        // minutes with statements alone counted).
        Runaway{"ManyCallsInOneStatement",
                "void runaway() { runaway() runaway() runaway() runaway() runaway() runaway() "
                "runaway() runaway() runaway() runaway() runaway() runaway() runaway() runaway() "
                "runaway() runaway(); }\n",
                {kScope, "Error|" + stopped("runaway")},
                {"Message box repeated 8333319 times, not shown again: Error: Error: cannot create "
                 "more scopes",
                 stopped("runaway")}},
        Runaway{"AFloodOfOneBox",
                "void runaway() { while (1) { while (1) { while (1) { MsgBox(\"same\", \"box\"); } } } }\n",
                {"\"box\"|\"same\"", "Error|" + stopped("runaway")},
                // Three steps a round (block, statement, call), and the loops' own: one
                // showing, the rest counted.
                {"Message box repeated 3332788 times, not shown again: \"box\": \"same\"",
                 stopped("runaway")}},
        Runaway{"ALoopInAFunctionItCalls",
                "void spin() { while (1) { while (1) { while (1) { n = n + 1; } } } }\n"
                "void runaway() { n = 0; spin(); n = 0 - 1; }\n",
                {"Error|" + stopped("runaway (in spin)")},
                {stopped("runaway (in spin)")}}),
    [](const ::testing::TestParamInfo<Runaway>& info) { return std::string(info.param.shape); });

class StepBudget : public EngineTest {};

TEST_F(StepBudget, EveryExecutedStatementCountsOnce) {
  run("num n = 0; num m = 0;\n"
      "void count() { n = 0; while (1) n = n + 1; }\n"
      "void branches() { m = 0; while (1) if (1) m = m + 1; }\n"
      "num k = 0; void braced() { k = 0; while (1) { k = k + 1; } }\n"
      "num c = 0; void none() { } void calls() { c = 0; while (1) c = c + 1 + 0 * none() * abs(1); }\n"
      "num l = 0; void longer() { l = 0; while (1) l = l + 1 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0; }\n"
      "num t = 0; void tail() { a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a a }\n"
      "void tails() { t = 0; while (1) t = t + 1 + 0 * tail(); }\n");
  engine().stepBudget = 100;
  // The hook's call, "n = 0;", the while, then one statement per round: 97 rounds.
  EXPECT_EQ(callByName(engine(), "count"), 0);
  EXPECT_EQ(value("n"), 97);
  // An if and the statement it runs are two; so are a braced body and the statement in it.
  callByName(engine(), "branches");
  EXPECT_EQ(value("m"), 48);
  callByName(engine(), "braced");
  EXPECT_EQ(value("k"), 48);
  // A call is a step of its own, of an empty body or a native too: three a round.
  callByName(engine(), "calls");
  EXPECT_EQ(value("c"), 32);
  // A statement pays a step per 32 tokens it spans: 33 to 64 tokens are two.
  callByName(engine(), "longer");
  EXPECT_EQ(value("l"), 48);
  // A walk past tokens that end no statement pays for them too: each call of "tail" walks 96,
  // three steps, so a round is five with the statement and the call.
  callByName(engine(), "tails");
  EXPECT_EQ(value("t"), 19);
}

TEST_F(StepBudget, AStoppedCallChangesNothingAfterTheStop) {
  run("num n = 0; num after = 0;\n"
      "void spin() { while (1) { n = n + 1; } }\n"
      "void hook() { x = spin() + capture(1); after = 1; after++; }\n");
  engine().stepBudget = 20;
  EXPECT_EQ(callByName(engine(), "hook"), 0);
  EXPECT_TRUE(capturedCalls().empty());  // no native runs once the call is being stopped
  EXPECT_EQ(value("after"), 0);
  EXPECT_EQ(symbol("x"), nullptr);
  EXPECT_EQ(engine().depth, 0);
  EXPECT_EQ(engine().evaluationNesting, 0);
}

TEST_F(StepBudget, AHookInsideAHookHasItsOwnBudgetAndTheOuterOneKeepsItsCount) {
  run("num n = 0; num m = 0;\n"
      "void inner() { m = 0; while (1) m = m + 1; }\n"
      "void outer() { n = 0; reenter(); while (1) n = n + 1; }\n");
  engine().stepBudget = 50;
  EXPECT_EQ(callByName(engine(), "outer"), 0);
  // Its own 50: the call of "inner", "m = 0;", the while, then a round each.
  EXPECT_EQ(value("m"), 47);
  // The outer call's 50 go on: its call, "n = 0;", "reenter();" with the native's call, the while.
  EXPECT_EQ(value("n"), 45);
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{
                              "Error|Error: stopped inner: it ran more than 50 steps (statements and calls) in one go",
                              "Error|Error: stopped outer: it ran more than 50 steps (statements and calls) in one go"}));
}

TEST(HostCalls, TheStartUpRunIsOneHostCall) {
  AppHarness h;
  h.startWith("num n = 0; while (1) { while (1) { while (1) { n = n + 1; } } }\n"
              "void late() { return 1; }\n");
  EXPECT_EQ(boxTexts(h.ui), std::vector<std::string>{"Error|" + stopped("the start-up run")});
  EXPECT_EQ(lines(h.file("script.log")), std::vector<std::string>{stopped("the start-up run")});
  EXPECT_EQ(h.app->engine.depth, 0);
  EXPECT_EQ(h.call("late"), 0);  // never defined: the run stopped before it
}

// --- Repeated boxes ------------------------------------------------------------------------

TEST(HostCalls, ABoxRepeatedInOneCallIsShownOnceAndAgainInTheNextCall) {
  AppHarness h;
  h.startWith("void twice() { MsgBox(\"a\", \"t\"); MsgBox(\"b\", \"t\"); MsgBox(\"a\", \"t\"); "
              "MsgBox(\"a\", \"u\"); MsgBox(\"b\", \"t\"); }\n");
  h.call("twice");
  EXPECT_EQ(boxTexts(h.ui), (std::vector<std::string>{"\"t\"|\"a\"", "\"t\"|\"b\"", "\"u\"|\"a\""}));
  EXPECT_EQ(lines(h.file("script.log")),
            (std::vector<std::string>{"Message box repeated 1 times, not shown again: \"t\": \"a\"",
                                      "Message box repeated 1 times, not shown again: \"t\": \"b\""}));
  h.call("twice");
  EXPECT_EQ(h.ui.boxes.size(), 6u);
}

TEST(HostCalls, AHookRunWhileABoxIsUpSeesThatBoxAsShown) {
  AppHarness h;
  h.startWith("num ticks = 0;\n"
              "void tick() { ticks = ticks + 1; MsgBox(\"late\", \"Live\"); }\n");
  // The modal box lets timer ticks run, as the desktop's nested message loop does.
  int nested = 0;
  h.ui.onBox = [&](const platform::ShownBox&) {
    while (nested++ < 3) callByName(h.app->engine, "tick");
  };
  h.call("tick");
  EXPECT_EQ(boxTexts(h.ui), std::vector<std::string>{"\"Live\"|\"late\""});
  EXPECT_EQ(h.variable("ticks"), 4);
  EXPECT_EQ(lines(h.file("script.log")),
            std::vector<std::string>{"Message box repeated 3 times, not shown again: \"Live\": \"late\""});
}

TEST(HostCalls, ARepeatGetsTheAnswerTheBoxGotAndOutsideCallsPassThrough) {
  AppHarness h;
  h.start();
  ScriptEngine& engine = h.app->engine;
  platform::Ui& boxes = *h.app->ui;
  using platform::Answer;
  using platform::Buttons;
  using platform::Icon;

  HostCall call;
  beginHostCall(engine, call, "hook");
  h.ui.queueAnswer(Answer::Yes);
  EXPECT_EQ(boxes.messageBox("Go on?", "Wait!", Buttons::YesNo, Icon::None), Answer::Yes);
  EXPECT_EQ(boxes.messageBox("Go on?", "Wait!", Buttons::YesNo, Icon::None), Answer::Yes);
  // The same text with other buttons or captions is another box; so is a split elsewhere.
  EXPECT_EQ(boxes.messageBox("Go on?", "Wait!", Buttons::YesNoCancel, Icon::None), Answer::No);
  EXPECT_EQ(boxes.messageBox("Go on", "?Wait!", Buttons::YesNo, Icon::None), Answer::No);
  EXPECT_FALSE(endHostCall(engine, call));
  EXPECT_EQ(h.ui.boxes.size(), 3u);

  // No host call: every box is shown.
  boxes.messageBox("Go on?", "Wait!", Buttons::YesNo, Icon::None);
  boxes.messageBox("Go on?", "Wait!", Buttons::YesNo, Icon::None);
  EXPECT_EQ(h.ui.boxes.size(), 5u);
  EXPECT_EQ(lines(h.file("script.log")),
            std::vector<std::string>{"Message box repeated 1 times, not shown again: Wait!: Go on?"});
}

// --- The log cap ---------------------------------------------------------------------------

TEST(HostCalls, ScriptLogStopsAtSixteenMegabytesWithALastLineSayingItWasCut) {
  AppHarness h;
  h.startWith("void flood() { while (1) { while (1) { an_unknown_name_of_31_letters; } } }\n"
              "void more() { another_unknown_name; }\n");
  h.call("flood");
  h.call("more");
  const std::string log = h.file("script.log");
  const std::string cut = "The log was cut here: it reached 16 MB in this run\n";
  ASSERT_LE(log.size(), 16u * 1024 * 1024);
  EXPECT_GT(log.size(), 16u * 1024 * 1024 - 64);
  ASSERT_GE(log.size(), cut.size());
  EXPECT_EQ(log.find(cut), log.size() - cut.size());  // the last line, once
  EXPECT_EQ(log.find("another_unknown_name"), std::string::npos);
  const std::string start = "Error: Unknown variable: an_unknown_name_of_31_letters\nError: ";
  EXPECT_EQ(log.compare(0, start.size(), start), 0);
  // The stop is still shown.
  EXPECT_EQ(boxTexts(h.ui), std::vector<std::string>{"Error|" + stopped("flood")});
}

}  // namespace
