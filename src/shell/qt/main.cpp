// karvelo: the desktop program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/qt/qt_ui.h"
#include "shell/app.h"
#include "shell/qt/artwork.h"
#include "shell/qt/desktop_session.h"
#include "shell/qt/karvelo_window.h"
#include "shell/qt/key_routing.h"
#include "shell/qt/startup_clock.h"

int main(int argc, char** argv) {
  auto app = std::make_unique<App>();
  KarveloApplication toolkit(argc, argv);
  toolkit.setApplicationName("Karvelo");
  toolkit.setWindowIcon(karveloIcon());
  toolkit.setQuitOnLastWindowClosed(false);  // the window's destruction posts the quit
  toolkit.attach(app.get());
  platform::QtUi ui;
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
    session.finish();
  }
  toolkit.attach(nullptr);
  return result;
}
