// Desktop session.
#include "shell/qt/desktop_session.h"

#include "platform/qt/ui_font.h"
#include "shell/app.h"
#include "shell/qt/karvelo_window.h"

namespace {

// The window finishAtExit leaves, held where the process can reach it to its end: memory the
// system takes back, not a leak.
KarveloWindow* volatile leftToExit = nullptr;

}  // namespace

DesktopSession::DesktopSession(App& app, platform::Ui& ui)
    : app_(app), fonts_(platform::makeUiFonts()), events_(app), controls_(fonts_.ui, events_) {
  app.ui = &ui;
  app.controls = &controls_;
  app.window = &mainWindow_;
}

DesktopSession::~DesktopSession() { finish(); }

KarveloWindow& DesktopSession::start() {
  started_ = true;
  startApp(app_);
  window_ = std::make_unique<KarveloWindow>(app_, fonts_, controls_, mainWindow_);
  {
    // The line edits of the panel and the grids start on the UI face, loaded already.
    platform::DefaultFontScope scope(fonts_.ui);
    window_->build();
  }
  return *window_;
}

void DesktopSession::finishAtExit() {
  widgetsLeftToExit_ = true;
  finish();
}

bool DesktopSession::readyToEnd() {
  if (!started_ || finished_ || !window_ || window_->gone()) return true;
  return lastClose(app_);
}

void DesktopSession::finish() {
  if (!started_ || finished_) return;
  finished_ = true;
  // The question, if any, comes with the main window still on screen.
  lastClose(app_);
  if (window_) window_->destroyWindow();
  if (widgetsLeftToExit_) {
    leftToExit = window_.release();
  }
  window_.reset();
  finishApp(app_);
  app_.window = nullptr;
  app_.controls = nullptr;
}
