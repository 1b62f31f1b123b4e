// The desktop program's objects around the App: the Qt platform forms and the main window,
// built in the start-up order and taken down so that the last Close still has the toolkit.
#pragma once

#include <QFont>
#include <memory>

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/ui_font.h"
#include "shell/qt/page_events.h"

struct App;
class KarveloWindow;
namespace platform {
class Ui;
}

class DesktopSession {
 public:
  // `ui` answers the boxes and dialogs (the Qt form in the program, a memory form in tools).
  DesktopSession(App& app, platform::Ui& ui);
  ~DesktopSession();

  // startApp (scripts run before any window), then the main window is built.
  KarveloWindow& start();
  // After the loop ended: true when the program may end. A loop ended with the window still
  // there (the About box's quit) asks the last Close now, while it is shown; a Cancel there
  // gives false, and the loop runs on.
  bool readyToEnd();
  // The last Close unless it ran, while the window is still shown; then the window goes
  // (timer stopped, surface released) and finishApp.
  void finish();
  // finish() as the program ends: the window goes as it does there, but its widgets are left
  // for the process to drop with the rest of its memory instead of being deleted one by one.
  void finishAtExit();

  KarveloWindow* window() { return window_.get(); }
  const QFont& font() const { return fonts_.ui; }

 private:
  App& app_;
  platform::UiFonts fonts_;
  PageEvents events_;
  platform::QtControls controls_;
  platform::QtMainWindow mainWindow_;
  std::unique_ptr<KarveloWindow> window_;
  bool started_ = false, finished_ = false, widgetsLeftToExit_ = false;
};
