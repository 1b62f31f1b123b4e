// Start-up tests.
#include "startup_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <vector>

#include "desktop_fixture.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"

namespace {

// Records the order of show and hide events of the watched widgets.
class VisibilityLog : public QObject {
 public:
  std::vector<std::pair<QObject*, QEvent::Type>> events;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
      events.emplace_back(watched, event->type());
    return false;
  }
};

}  // namespace

void StartupTest::withoutAutoexecTheWindowHasItsNineTabsAndFourteenEntries() {
  Desktop d;
  KarveloWindow& w = d.start();
  const char* texts[] = {"Fuel Lo", "Fuel Hi", "Ign Lo", "Ign Hi", "Boost",
                         "Rev Limits", "Misc", "EBC Map", "Datalogging"};
  QCOMPARE(w.tabStrip()->count(), 9);
  for (int i = 0; i < 9; ++i) QCOMPARE(w.tabStrip()->tabText(i), QString(texts[i]));
  QCOMPARE(d.app->pages.count, 14);
  QCOMPARE(d.app->pages.currentTab, 0);
  QCOMPARE(w.tabStrip()->currentIndex(), 0);
  QVERIFY(w.grid(kFuelLo)->isVisible());
  for (int v : {kFuelHi, kIgnLo, kIgnHi, kEbcMap}) QVERIFY(!w.grid(v)->isVisible());
  QStringList modes;
  for (int i = 0; i < w.panel()->viewModeStrip()->count(); ++i)
    modes << w.panel()->viewModeStrip()->tabText(i);
  QCOMPARE(modes, QStringList({"Grid", "2D", "Lambda Log", "Duty Cycle", "3D"}));
  QVERIFY(w.panel()->isVisible());
  QVERIFY(w.timerActive());
  QCOMPARE(w.surface().size(), QSize(1024, 768));
}

void StartupTest::tabChangeHidesTheOldPageBeforeShowingTheNew() {
  Desktop d;
  KarveloWindow& w = d.start();
  VisibilityLog log;
  QWidget* fuel = w.grid(kFuelLo);
  QWidget* ignHi = w.grid(kIgnHi);
  fuel->installEventFilter(&log);
  ignHi->installEventFilter(&log);
  w.tabStrip()->setCurrentIndex(3);
  QCOMPARE(d.app->pages.currentTab, 3);
  QVERIFY(!fuel->isVisible());
  QVERIFY(ignHi->isVisible());
  QCOMPARE(log.events.size(), size_t(2));
  QCOMPARE(log.events[0], std::make_pair(static_cast<QObject*>(fuel), QEvent::Hide));
  QCOMPARE(log.events[1], std::make_pair(static_cast<QObject*>(ignHi), QEvent::Show));
  // A script page becomes the page in view.
  w.tabStrip()->setCurrentIndex(4);
  auto* boost = static_cast<QWidget*>(pageWindow(*d.app, 4));
  QVERIFY(boost && boost->isVisible());
  QVERIFY(!ignHi->isVisible());
  QCOMPARE(boost->pos(), QPoint(0, 25));
}

void StartupTest::selectingTheCurrentTabDoesNothing() {
  Desktop d;
  KarveloWindow& w = d.start();
  VisibilityLog log;
  w.grid(kFuelLo)->installEventFilter(&log);
  selectTab(*d.app, 0);
  w.tabStrip()->setCurrentIndex(0);
  QVERIFY(log.events.empty());
  QVERIFY(w.grid(kFuelLo)->isVisible());
}

void StartupTest::pagesAreLaidOutBelowTheStripAndAboveThePanel() {
  Desktop d;
  KarveloWindow& w = d.start();
  QWidget* client = w.centralWidget();
  const int W = client->width(), H = client->height(), P = w.panel()->height();
  QCOMPARE(w.panel()->geometry(), QRect(4, H - P - 4, W - 8, P));
  for (int n = 0; n < 9; ++n) {
    auto* page = static_cast<QWidget*>(pageWindow(*d.app, n));
    QVERIFY2(page, qPrintable(QString("page %1").arg(n)));
    QCOMPARE(page->geometry(), QRect(0, 25, W, H - P - 4 - 25));
  }
  // After a layout the pages lie above the panel: the last children in stacking order.
  const QObjectList& children = client->children();
  QVERIFY(children.indexOf(w.panel()) < children.indexOf(w.grid(kFuelLo)));
  // The one-pixel grow of an Open lays out again.
  w.resize(w.width() + 1, w.height() + 1);
  QApplication::processEvents();
  QCOMPARE(w.grid(kFuelLo)->width(), client->width());
}

void StartupTest::scriptsRunBeforeAnyWindow() {
  // At start-up no page is registered: controls made by top-level statements fail.
  Desktop d;
  d.start("num early = CreateBtn(1, 1, 10, 10, 4, \"\", \"x\");\n");
  QCOMPARE(d.variable("early"), -1.0);
  QCOMPARE(d.app->items.count, 0);
}

// The window's fonts are its own: the menus, which are windows of their own, and what opens
// later keep the toolkit's default font; the panel's fields and the grids' entries have the
// panel's and the UI font.
void StartupTest::theWindowsFontsLeaveTheDefaultFontAsItWas() {
  const QFont before = QGuiApplication::font();
  Desktop d;
  KarveloWindow& w = d.start();
  // Checked against the UI font too: a start-up that kept it as the default would leave it
  // to every later start in this process.
  QCOMPARE(QGuiApplication::font(), before);
  QVERIFY(QGuiApplication::font() != w.font());
  const QList<QMenu*> menus = w.menuBar()->findChildren<QMenu*>();
  QVERIFY(menus.size() >= 3);
  for (QMenu* menu : menus) {
    QCOMPARE(menu->font(), QApplication::font(menu));
    QVERIFY(menu->font() != w.font());
  }
  QFont panel(QStringLiteral("Liberation Sans"));
  panel.setPointSize(8);
  const QList<QLineEdit*> fields = w.panel()->findChildren<QLineEdit*>();
  QVERIFY(!fields.isEmpty());
  for (QLineEdit* field : fields) {
    QCOMPARE(field->font().family(), panel.family());
    QCOMPARE(field->font().pointSize(), panel.pointSize());
    QCOMPARE(field->font().stretch(), w.font().stretch());
  }
  for (int v : {kFuelLo, kFuelHi, kIgnLo, kIgnHi, kEbcMap})
    for (QLineEdit* entry : w.grid(v)->findChildren<QLineEdit*>()) QCOMPARE(entry->font(), w.font());
}
