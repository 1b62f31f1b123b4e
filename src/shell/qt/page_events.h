// Control notifications from the Qt widgets to the common page procedure, in its terms.
#pragma once

#include "platform/qt/qt_controls.h"

struct App;

class PageEvents final : public platform::ControlEvents {
 public:
  explicit PageEvents(App& app) : app_(app) {}
  void controlCommand(platform::Window page, int identifier, int code,
                      platform::Window control) override;
  void controlScroll(platform::Window page, int action, int position,
                     platform::Window control) override;

 private:
  App& app_;
};
