// The shell's answers to the natives and the script controls.
#include "shell/app_shell_services.h"

#include "shell/app.h"
#include "shell/live_poll.h"
#include "shell/page_registry.h"

bool AppShellServices::hasPage(int page) {
  return page >= 0 && page < app_.pages.count && app_.pages.entries[page].handler != nullptr;
}

platform::Window AppShellServices::pageWindow(int page) { return ::pageWindow(app_, page); }

void AppShellServices::showLinkStatus() { ::showLinkStatus(app_); }

void AppShellServices::repaintPanels() { invalidatePanels(app_); }
