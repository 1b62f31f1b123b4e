// What every karvelo-batch action works on: the process's objects and the memory forms of
// the desktop services, plus the stream the front end prints to.
#pragma once

#include <cstdio>

#include "platform/memory/memory_controls.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "shell/app.h"

struct BatchContext {
  App& app;
  platform::MemoryUi& ui;
  platform::MemoryMainWindow& window;
  platform::MemoryControls& controls;
  std::FILE* out;  // stdout; message boxes and results are printed here
  bool ended = false;  // "E&xit" ran: no further actions
};
