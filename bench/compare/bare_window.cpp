// The start-up anchor: a bare Qt 6 Widgets program with Karvelo's three menus and nine tabs,
// the same window size, that quits once its window has been painted, as
// `KARVELO_STARTUP_REPORT=quit karvelo` does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>

namespace {

// Builds a menu bar and a tab strip from two constant tables, shows the window and leaves the
// event loop after its first paint. main puts a PaintedOnce filter on the central widget before
// show, so the first paint event cannot slip past it. That filter asks the application to quit,
// which makes exec return and ends the process.
struct MenuRow {
  const char* menu;
  const char* text;
};

// Rows of one menu must stay adjacent: main opens a new menu whenever the name differs from the
// row before, so a split group would appear as two menus.
constexpr MenuRow kMenus[] = {
    {"File", "&Save"},           {"File", "Save As"},         {"File", "&Open"},
    {"File", "&Close"},          {"File", "E&xit"},           {"Import", "Import < 1.6"},
    {"Import", "Import > 1.6"},  {"Import", "Import P06"},    {"Import", "Import P28"},
    {"Import", "Import P30"},    {"Import", "Import P75/72"}, {"Help", "&About ..."},
};
constexpr const char* kTabs[] = {"Fuel Lo", "Fuel Hi", "Ign Lo",  "Ign Hi",     "Boost",
                                 "Rev Limits", "Misc", "EBC Map", "Datalogging"};

class PaintedOnce : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      // The filter runs before the widget handles the event, so the zero timer leaves the quit to
      // a later turn of the event loop, after this paint.
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Karvelo");
  QMenu* menu = nullptr;
  const char* current = nullptr;
  for (const MenuRow& row : kMenus) {
    if (!current || qstrcmp(current, row.menu) != 0) menu = window.menuBar()->addMenu(current = row.menu);
    menu->addAction(row.text);
  }
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  auto* tabs = new QTabBar(client);
  for (const char* tab : kTabs) tabs->addTab(tab);
  tabs->setGeometry(0, 0, 1000, tabs->sizeHint().height());
  PaintedOnce painted;
  client->installEventFilter(&painted);
  window.resize(1000, 640);
  window.show();
  return application.exec();
}
