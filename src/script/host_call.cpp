// Host calls: each one's step budget, the stop when it is spent, and the boxes it showed.
#include "script/host_call.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "script/interpreter.h"

namespace {

// Gives each entry from the host into the scripts its own step budget and a short memory of the
// boxes it showed. beginHostCall hangs the caller's record on engine.call and saves the outer
// budget and running function in it; endHostCall puts them back, so calls must end in the reverse
// order of their beginning. In between, the first overspend and each remembered box are noted on
// the innermost record. Repeat counts are logged when a box is pushed out or the call ends.
constexpr const char* kStartupRun = "the start-up run";

void logRepeats(ScriptEngine& engine, const ShownBoxRecord& box) {
  if (box.repeats == 0) return;
  char count[32];
  std::snprintf(count, sizeof count, "%lld", static_cast<long long>(box.repeats));
  // The fixed words of kRepeatedBox take 46 characters and the count at most 20, so 96 spare bytes
  // are enough beside the longest box line.
  char line[sizeof box.line + 96];
  std::snprintf(line, sizeof line, kRepeatedBox, count, box.line);
  scriptLog(engine, line);
}

void reportStop(ScriptEngine& engine, const HostCall& call) {
  const char* name = call.name ? call.name : kStartupRun;
  const char* inner = call.stoppedIn >= 0 && call.stoppedIn < engine.symbols.count
                          ? engine.symbols.entries[call.stoppedIn].name
                          : nullptr;
  char text[384];
  // A hook stopped in the function of its own name, compared without case, gets the shorter
  // message.
  if (inner && !(call.name && strcasecmp(inner, call.name) == 0))
    std::snprintf(text, sizeof text, kStoppedInMessage, name, inner,
                  static_cast<long long>(engine.stepBudget));
  else
    std::snprintf(text, sizeof text, kStoppedMessage, name,
                  static_cast<long long>(engine.stepBudget));
  scriptLog(engine, text);
  showErrorBox(engine, text);
}

}  // namespace

void beginHostCall(ScriptEngine& engine, HostCall& call, const char* name) {
  call.name = name;
  call.outer = engine.call;
  call.outerStepsLeft = engine.stepsLeft;
  call.outerFunction = engine.runningFunction;
  call.stopped = false;
  call.stoppedIn = -1;
  call.boxCount = 0;
  engine.call = &call;
  engine.stepsLeft = engine.stepBudget;
  engine.runningFunction = -1;
}

bool endHostCall(ScriptEngine& engine, HostCall& call) {
  // Must be read before stepsLeft is restored, because stopping() only looks at that counter.
  const bool stopped = stopping(engine);
  for (int i = 0; i < call.boxCount; ++i) logRepeats(engine, call.boxes[i]);
  engine.call = call.outer;
  engine.stepsLeft = call.outerStepsLeft;
  engine.runningFunction = call.outerFunction;
  // Told after the scripts have unwound, so the box runs with the call already over.
  if (stopped) reportStop(engine, call);
  return stopped;
}

void stepBudgetSpent(ScriptEngine& engine) {
  // Later spends find the budget overdrawn again while the scripts unwind; only the first may set
  // stoppedIn.
  if (!engine.call || engine.call->stopped) return;
  engine.call->stopped = true;
  engine.call->stoppedIn = engine.runningFunction;
}

ShownBoxRecord* shownBefore(ScriptEngine& engine, std::uint64_t key) {
  for (HostCall* call = engine.call; call; call = call->outer)
    for (int i = 0; i < call->boxCount; ++i)
      if (call->boxes[i].key == key) return &call->boxes[i];
  return nullptr;
}

ShownBoxRecord* rememberBox(ScriptEngine& engine, std::uint64_t key, std::int32_t answer,
                            std::string_view line) {
  HostCall* call = engine.call;
  if (!call) return nullptr;
  // Full: the oldest is told and makes room, so a flood of ever new boxes still shows each once.
  if (call->boxCount == kRememberedBoxes) {
    logRepeats(engine, call->boxes[0]);
    // The records move down one slot, so a pointer handed out earlier now designates a different
    // box.
    for (int i = 1; i < kRememberedBoxes; ++i) call->boxes[i - 1] = call->boxes[i];
    --call->boxCount;
  }
  ShownBoxRecord& record = call->boxes[call->boxCount++];
  record.key = key;
  record.answer = answer;
  record.repeats = 0;
  std::size_t n = line.size() < sizeof record.line - 1 ? line.size() : sizeof record.line - 1;
  std::memcpy(record.line, line.data(), n);
  record.line[n] = '\0';
  return &record;
}
