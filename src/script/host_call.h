// A host call into the scripts (the start-up run, a hook, a handler): its step budget, the
// boxes it showed, and the stop that ends it when the budget is spent.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/script_engine.h"

inline constexpr int kRememberedBoxes = 32;  // distinct boxes one host call remembers

struct ShownBoxRecord {
  std::uint64_t key;  // of text, caption, buttons and icon
  std::int32_t answer;  // the host's answer to it, given again to the repeats
  std::int64_t repeats;  // showings passed over; logged when the call ends
  char line[256];        // "caption: text" for that line, cut to fit
};

// Lives on the stack of the host function that calls in; host calls nest through modal boxes.
struct HostCall {
  const char* name = nullptr;  // the hook or handler; nullptr for the start-up run
  HostCall* outer = nullptr;
  std::int64_t outerStepsLeft = 0;
  std::int32_t outerFunction = -1;
  bool stopped = false;         // its budget ran out
  std::int32_t stoppedIn = -1;  // the script function running then
  ShownBoxRecord boxes[kRememberedBoxes];
  int boxCount = 0;
};

// Starts a host call with a fresh budget of engine.stepBudget steps.
void beginHostCall(ScriptEngine& engine, HostCall& call, const char* name);
// Ends it and gives the outer call back its own budget. True when it was stopped: it then has
// written its "script.log" line and shown its box.
bool endHostCall(ScriptEngine& engine, HostCall& call);

// Tokens one step pays for: a statement spanning more, or a stretch of a block walked without
// a statement in it, pays one more step for each further kTokensPerStep.
inline constexpr std::int32_t kTokensPerStep = 32;

// Called by whatever finds the budget spent; notes where the call was stopped.
void stepBudgetSpent(ScriptEngine& engine);
inline bool stopping(const ScriptEngine& engine) { return engine.stepsLeft < 0; }
// Where an executed statement, a call or a long walk pays; true while the call may go on.
inline bool spendSteps(ScriptEngine& engine, std::int64_t steps) {
  if ((engine.stepsLeft -= steps) >= 0) return true;
  stepBudgetSpent(engine);
  return false;
}
inline bool spendStep(ScriptEngine& engine) { return spendSteps(engine, 1); }
// The steps of a statement or walk spanning `tokens` tokens.
inline std::int64_t stepsOfTokens(std::int32_t tokens) {
  return 1 + (tokens > 0 ? tokens - 1 : 0) / kTokensPerStep;
}

// The box a host call in progress (this one or one it runs inside) already showed with this
// key, or nullptr.
ShownBoxRecord* shownBefore(ScriptEngine& engine, std::uint64_t key);
// Remembers a box the innermost host call shows (nothing outside host calls); `line` is what
// "script.log" says of its repeats.
ShownBoxRecord* rememberBox(ScriptEngine& engine, std::uint64_t key, std::int32_t answer,
                            std::string_view line);
