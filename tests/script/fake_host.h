// The script engine alone behind a small fake host: the engine's boxes are recorded, and the
// natives are the three the engine's tests call ("capture", "reenter", "abs").
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "support/temp_dir.h"

// Every call of "capture" appends its 8 texts and their readings; it returns 1.
struct CapturedCall {
  std::vector<std::string> texts;
  std::vector<double> decimals;
  std::vector<std::int32_t> integers;
  std::vector<std::int32_t> truncated;
};
std::vector<CapturedCall>& capturedCalls();

struct RecordedBox {
  std::string text;
  std::string caption;
};
struct RecordedBoxes {
  std::vector<RecordedBox> boxes;
};

// A fresh engine in a fresh current directory, started as the program starts it: "capture",
// "reenter" (calls the hook "inner" from inside a native, as a modal box lets timer hooks run)
// and "abs" (the absolute value of the argument's integer) registered, then "autoexec.txt"
// loaded and run once.
class FakeHostHarness {
 public:
  FakeHostHarness();
  virtual ~FakeHostHarness();
  FakeHostHarness(const FakeHostHarness&) = delete;
  FakeHostHarness& operator=(const FakeHostHarness&) = delete;

  void run(const std::string& autoexec);
  // The hook call.
  double call(const char* name) { return callByName(*engine_, name); }
  ScriptEngine& engine() { return *engine_; }
  const ScriptSymbol* symbol(const char* name) const { return findSymbol(*engine_, name); }
  double value(const char* name) const {
    const ScriptSymbol* s = symbol(name);
    return s ? s->value : 0;
  }
  // A file of the directory ("script.log", ...), empty when missing.
  std::string file(const std::string& name) const { return dir.read(name); }

  TempDir dir;
  RecordedBoxes ui;  // the engine's own errors

 private:
  std::unique_ptr<ScriptEngine> engine_;
  bool running_ = false;
};

class FakeHostTest : public ::testing::Test, public FakeHostHarness {};
