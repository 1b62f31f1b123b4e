// karvelo: the desktop program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QThreadPool>

#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_ui.h"
#include "shell/app.h"
#include "shell/qt/artwork.h"
#include "shell/qt/desktop_session.h"
#include "shell/qt/karvelo_window.h"
#include "shell/qt/key_routing.h"
#include "shell/qt/startup_clock.h"

int main(int argc, char** argv) {
  std::unique_ptr<App> app = newApp();
  if (!app) {
    std::fputs("not enough memory to start\n", stderr);
    return 1;
  }
  KarveloApplication toolkit(argc, argv);
  toolkit.setApplicationName("Karvelo");
  toolkit.setWindowIcon(karveloIcon());
  toolkit.setQuitOnLastWindowClosed(false);  // the window's destruction posts the quit
  // Qt hands long span runs of a paint (the scroll bar's gradient lines, on the first paint)
  // to its global pool, which would start a thread per core; one helper does the same fills.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  toolkit.attach(app.get());
  platform::QtUi ui;
  platform::QtSettings settings;  // recent files, window geometry
  app->settings = &settings;
  int result = 0;
  {
    DesktopSession session(*app, ui);
    KarveloWindow& window = session.start();
    if (const char* report = std::getenv("KARVELO_STARTUP_REPORT")) {
      const bool quit = std::strcmp(report, "quit") == 0;
      window.onFirstPaint([&window, quit] {
        std::fprintf(stderr, "karvelo: first paint %.1f ms after process start\n",
                     millisecondsSinceProcessStart());
        if (quit) window.destroyWindow();
      });
    }
    window.show();
    // A Cancel at the last Close keeps the program running.
    do result = toolkit.exec();
    while (!session.readyToEnd());
    session.finishAtExit();
  }
  toolkit.attach(nullptr);
  app->settings = nullptr;
  return result;
}
