// The shell's answers to the natives and the script controls: the pages and the status bar.
#pragma once

#include "bindings/bindings_context.h"

struct App;

class AppShellServices final : public ShellServices {
 public:
  explicit AppShellServices(App& app) : app_(app) {}
  bool hasPage(int page) override;
  platform::Window pageWindow(int page) override;
  void showLinkStatus() override;
  void repaintPanels() override;

 private:
  App& app_;
};
