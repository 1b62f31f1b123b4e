// karvelo-screenshot OUT.png ROM [MODE [TAB]]: the demo's Fuel Lo tab with a selection, as the
// program shows it, rendered from the current directory's workspace. The ROM is opened through
// the File menu, the cells are selected by mouse events on the grid window; MODE picks a tab of
// the view-mode strip (0 "Grid", the default), TAB another main tab to show. With
// KARVELO_SCREENSHOT_COPY=FILE set, Ctrl+C copies the selection and FILE gets the clipboard text.
// With KARVELO_SCREENSHOT_COMPARE=1 the map is tuned a little (Page Up and Page Down on three
// blocks) and compared with the ROM file as it stays on disk; KARVELO_SCREENSHOT_DIFFERENCE=1
// also turns on "Show difference".
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTabBar>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/memory/memory_ui.h"
#include "shell/app.h"
#include "shell/menu_commands.h"
#include "shell/qt/desktop_session.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/karvelo_window.h"
#include "shell/qt/key_routing.h"
#include "shell/qt/table_tools_panel.h"
#include "editor/grid_keys.h"
#include "editor/map_selection.h"
#include "shell/page_registry.h"

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

QPoint cellCentre(int x, int y) { return QPoint(60 + 60 * x + 30, 40 + 20 * y + 10); }

// A drag over cells [x0][y0] to [x1][y1].
void select(QWidget* grid, int x0, int y0, int x1, int y1) {
  mouse(grid, QEvent::MouseButtonPress, cellCentre(x0, y0), Qt::LeftButton);
  mouse(grid, QEvent::MouseMove, cellCentre(x1, y1), Qt::LeftButton);
  mouse(grid, QEvent::MouseButtonRelease, cellCentre(x1, y1), Qt::NoButton);
}

bool enabled(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '1';
}

// A small tune: +10 over a block, +20 in its middle, -5 further down; then the comparison
// with the stock file, whose bytes the edits did not touch.
void tuneAndCompare(App& app, KarveloWindow& window, GridWindow* grid, platform::MemoryUi& ui,
                    const char* stock) {
  struct Step { int x0, y0, x1, y1, key, times; };
  const Step steps[] = {{3, 4, 6, 8, kKeyPageUp, 2}, {4, 5, 5, 6, kKeyPageUp, 2}, {9, 10, 11, 13, kKeyPageDown, 1}};
  for (const Step& s : steps) {
    select(grid, s.x0, s.y0, s.x1, s.y1);
    for (int i = 0; i < s.times; ++i) routeKeyDown(app, s.key, false);
  }
  clearSelection(app.views[kFuelLo]);  // the scale shows, not the selection's navy
  ui.queueFile(stock);
  window.command(kMenuCompareWith);
  if (enabled("KARVELO_SCREENSHOT_DIFFERENCE")) window.command(kMenuShowDifference);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: karvelo-screenshot OUT.png ROM [MODE [TAB]]\n");
    return 2;
  }
  std::unique_ptr<App> app = newApp();
  if (!app) {
    std::fputs("not enough memory to start\n", stderr);
    return 1;
  }
  KarveloApplication toolkit(argc, argv);
  toolkit.attach(app.get());
  platform::MemoryUi ui;
  ui.queueFile(argv[2]);
  int result = 0;
  {
    DesktopSession session(*app, ui);
    KarveloWindow& window = session.start();
    window.resize(1180, 700);
    window.show();
    QApplication::processEvents();
    window.command(kMenuOpen);
    QApplication::processEvents();
    // Drag from cell [3][4] to cell [6][8] of the Fuel Lo grid.
    GridWindow* grid = window.grid(kFuelLo);
    const QPoint from(60 + 60 * 3 + 30, 40 + 20 * 4 + 10), to(60 + 60 * 6 + 30, 40 + 20 * 8 + 10);
    mouse(grid, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(grid, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, to, Qt::NoButton);
    if (const char* copy = std::getenv("KARVELO_SCREENSHOT_COPY")) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
      QApplication::sendEvent(grid, &press);
      char text[2048];
      const std::size_t n = ui.clipboardText(text, sizeof text);
      QFile out(QString::fromLocal8Bit(copy));
      if (!out.open(QIODevice::WriteOnly) || out.write(text, static_cast<qint64>(n)) < 0) result = 1;
    }
    if (enabled("KARVELO_SCREENSHOT_COMPARE")) tuneAndCompare(*app, window, grid, ui, argv[2]);
    if (argc > 3) window.panel()->viewModeStrip()->setCurrentIndex(std::atoi(argv[3]));
    if (argc > 4) window.tabStrip()->setCurrentIndex(std::atoi(argv[4]));
    QApplication::processEvents();
    if (!window.grab().save(argv[1])) {
      std::fprintf(stderr, "karvelo-screenshot: cannot write %s\n", argv[1]);
      result = 1;
    }
    session.finish();
  }
  toolkit.attach(nullptr);
  return result;
}
