// A whole App in a fresh current directory, with the memory forms of the desktop services
// wired: write the scripts, start() as the program starts, then look at what happened.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/memory/memory_controls.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "shell/app.h"
#include "support/temp_dir.h"

// The plain form, for a fresh App per case of a table; AppFixture is the gtest fixture.
class AppHarness {
 public:
  AppHarness();
  virtual ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // Writes "autoexec.txt" / any file (a module such as "a.als.txt") into the directory.
  void writeAutoexec(const std::string& text) const { dir.write("autoexec.txt", text); }
  void writeFile(const std::string& name, const std::string& content) const {
    dir.write(name, content);
  }
  // startApp, as the program starts (scripts loaded and run once). Once only.
  void start();
  // Shorthand for writeAutoexec(text) then start().
  void startWith(const std::string& autoexec) {
    writeAutoexec(autoexec);
    start();
  }
  // finishApp; called by the destructor when start() ran and finish() did not.
  void finish();

  // The hook call.
  double call(const char* name);
  // The value of a script variable (0 when missing).
  double variable(const char* name) const;
  // A file of the directory ("script.log", "tokens.log", ...), empty when missing.
  std::string file(const std::string& name) const { return dir.read(name); }

  TempDir dir;
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  platform::MemoryControls controls;
  std::unique_ptr<App> app;

 private:
  bool started_ = false;
  bool finished_ = false;
};

class AppFixture : public ::testing::Test, public AppHarness {};
