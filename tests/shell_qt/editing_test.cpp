// Editing tests.
#include "editing_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "desktop_fixture.h"
#include "editor/map_selection.h"
#include "platform/qt/qt_settings.h"
#include "shell/menu_commands.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"
#include "user_input.h"

namespace {

QPoint centreOf(int x, int y) { return QPoint(60 + 60 * x + 30, 40 + 20 * y + 10); }

// The editing steps of a user, through the shared input helpers (points of the top-level
// window, keys to whatever holds the focus).
struct User {
  KarveloWindow& w;
  QWindow* window() { return w.windowHandle(); }
  void clickCell(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    user::clickAt(w.grid(kFuelLo), centreOf(x, y), mods);
    QApplication::processEvents();
  }
  void click(QWidget* widget) {
    user::clickAt(widget);
    QApplication::processEvents();
  }
  void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    user::key(&w, key, mods);
    QApplication::processEvents();
  }
  void type(const char* text) {
    user::type(&w, QString::fromLatin1(text));
    QApplication::processEvents();
  }
  QString status() { return w.findChild<QLabel*>("statusCell")->text(); }
};

std::string box(const MapView& view) {
  const SelectionBox b = selectionBox(view);
  if (b.empty()) return "none";
  return std::to_string(b.xmin) + " " + std::to_string(b.ymin) + " " + std::to_string(b.xmax) +
         " " + std::to_string(b.ymax);
}

KarveloWindow& startActive(Desktop& d) {
  KarveloWindow& w = d.start(kTestMaps);
  w.activateWindow();
  (void)QTest::qWaitForWindowActive(&w);  // offscreen windows become active at once
  d.openTestRom();
  return w;
}

}  // namespace

void EditingTest::clickThenArrowsWalkTheCurrentCell() {
  Desktop d;
  KarveloWindow& w = startActive(d);
  User u{w};
  MapView& view = d.app->views[kFuelLo];
  u.clickCell(1, 1);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.grid(kFuelLo)));
  u.key(Qt::Key_Right);
  QCOMPARE(box(view), std::string("2 1 2 1"));
  u.key(Qt::Key_Down, Qt::ShiftModifier);
  u.key(Qt::Key_Right, Qt::ShiftModifier);
  u.key(Qt::Key_Right, Qt::ShiftModifier);  // stops at the last column
  QCOMPARE(box(view), std::string("2 1 3 2"));
  QCOMPARE(view.currentX, 2);
  u.key(Qt::Key_Home);
  QCOMPARE(box(view), std::string("0 1 0 1"));
  u.key(Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(box(view), std::string("3 2 3 2"));
  QCOMPARE(view.viewMode, int{kModeGrid});  // the arrows never switch the view-mode strip
  QCOMPARE(view.grid[3][2], 24.0f);
}

void EditingTest::typingAValueIntoTheSelection() {
  Desktop d;
  KarveloWindow& w = startActive(d);
  User u{w};
  MapView& view = d.app->views[kFuelLo];
  QLineEdit* entry = w.grid(kFuelLo)->cellEntry();
  u.clickCell(0, 0);
  u.key(Qt::Key_Right, Qt::ShiftModifier);
  u.type("7");
  QVERIFY(entry->isVisible());
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entry));
  QCOMPARE(entry->text(), QString("7"));
  QCOMPARE(entry->geometry(), QRect(60, 40, 60, 20));
  u.type(".5");
  u.key(Qt::Key_Return);
  QVERIFY(!entry->isVisible());
  QCOMPARE(view.grid[0][0], 7.5f);
  QCOMPARE(view.grid[1][0], 7.5f);
  QCOMPARE(view.grid[2][0], 3.0f);
  QVERIFY(!d.app->document.saved);
  // Not a number: nothing changes, the entry stays, marked red; Escape closes it.
  u.type("1x");
  u.key(Qt::Key_Return);
  QVERIFY(entry->isVisible());
  QCOMPARE(entry->palette().color(QPalette::Text), QColor(192, 0, 0));
  QCOMPARE(view.grid[0][0], 7.5f);
  u.key(Qt::Key_Escape);
  QVERIFY(!entry->isVisible());
  QCOMPARE(view.grid[0][0], 7.5f);
  // A click elsewhere cancels too, and the click then selects as always.
  u.type("9");
  QVERIFY(entry->isVisible());
  u.clickCell(3, 2);
  QVERIFY(!entry->isVisible());
  QCOMPARE(view.grid[0][0], 7.5f);
  QCOMPARE(box(view), std::string("3 2 3 2"));
  // Turning the view into the plot abandons the typing; back in the grid the keys walk again.
  u.type("8");
  QVERIFY(entry->isVisible());
  QTabBar* modes = w.panel()->viewModeStrip();
  user::clickAt(modes, modes->tabRect(1).center());  // "2D"
  QApplication::processEvents();
  QVERIFY(!view.entry.open);
  user::clickAt(modes, modes->tabRect(0).center());  // "Grid"
  QApplication::processEvents();
  QVERIFY(!entry->isVisible());
  QCOMPARE(view.grid[3][2], 24.0f);
  // One Ctrl+Z takes the typed value back from both cells.
  u.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(view.grid[0][0], 1.0f);
  QCOMPARE(view.grid[1][0], 2.0f);
}

void EditingTest::aFocusedFieldKeepsItsKeys() {
  Desktop d;
  KarveloWindow& w = startActive(d);
  User u{w};
  MapView& view = d.app->views[kFuelLo];
  u.clickCell(1, 1);
  QLineEdit* addition = w.panel()->field(1002);
  addition->clear();
  u.click(addition);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(addition));
  u.type("-2");
  u.key(Qt::Key_Left);
  QCOMPARE(addition->text(), QString("-2"));
  QCOMPARE(box(view), std::string("1 1 1 1"));
  QVERIFY(!w.grid(kFuelLo)->cellEntry()->isVisible());
  QCOMPARE(view.grid[1][1], 12.0f);  // the main keyboard's minus was typed into the field
}

void EditingTest::tabLeavesACellEntryForTheNextFieldOnItsPage() {
  // A field the scripts place on the map's page, below the grid's cells, made when the ROM
  // opens: after the grid and its entry in the focus order.
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) +
                             "num field = 0;\nvoid open() { field = CreateEdit(10, 200, 80, 22, 0, \"\", \"\"); }\n");
  w.activateWindow();
  (void)QTest::qWaitForWindowActive(&w);
  d.openTestRom();
  User u{w};
  MapView& view = d.app->views[kFuelLo];
  const float before = view.grid[2][1];
  u.clickCell(2, 1);
  u.type("5");
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.grid(kFuelLo)->cellEntry()));
  // Tab goes on to the next field, and leaving the entry cancels the typing.
  u.key(Qt::Key_Tab);
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(field);
  QCOMPARE(field->parentWidget(), static_cast<QWidget*>(w.grid(kFuelLo)));
  QVERIFY(!view.entry.open);
  QCOMPARE(view.grid[2][1], before);
}

void EditingTest::statusBarShowsTheCellUnderThePointer() {
  Desktop d;
  KarveloWindow& w = startActive(d);
  User u{w};
  u.clickCell(1, 2);
  QVERIFY2(u.status().startsWith("Cell 1, 2 at "), qPrintable(u.status()));
  QVERIFY2(u.status().contains("value 22, stored 22, address 0109 byte 58"), qPrintable(u.status()));
  QTest::mouseMove(u.window(), user::windowPoint(w.grid(kFuelLo), centreOf(3, 0)));
  QApplication::processEvents();
  QVERIFY2(u.status().startsWith("Cell 3, 0 at "), qPrintable(u.status()));
  // A save chooses the column's multiplier afresh: 1 for a largest value of 24.
  QVERIFY2(u.status().contains("value 4, stored 4, address 0103 byte 10"), qPrintable(u.status()));
  // A selection adds its spread.
  u.key(Qt::Key_Up, Qt::ShiftModifier);
  QVERIFY2(u.status().contains("Selection 1 x 2: min 12, max 22, mean 17"), qPrintable(u.status()));
}

void EditingTest::recentFilesAndGeometryOutliveTheRun() {
  QTemporaryDir store;
  const QString file = store.filePath("karvelo.ini");
  std::string opened;
  QSize size;
  {
    platform::QtSettings settings(file);
    Desktop d;
    d.app->settings = &settings;
    KarveloWindow& w = d.start(kTestMaps);
    w.resize(900, 600);
    d.openTestRom("first.bin");
    d.openTestRom("second.bin");
    opened = (d.dir.path() / "first.bin").string();
    size = w.size();  // each Open grows it by a pixel
    d.finish();
    settings.sync();
  }
  platform::QtSettings settings(file);
  Desktop d;
  d.app->settings = &settings;
  KarveloWindow& w = d.start(kTestMaps);
  QCOMPARE(w.size(), size);
  QMenu* recent = w.findChild<QMenu*>("menuOpenRecent");
  QVERIFY(recent);
  QMetaObject::invokeMethod(recent, "aboutToShow");
  const QList<QAction*> entries = recent->actions();
  QCOMPARE(entries.size(), 2);
  QVERIFY(entries[0]->text().endsWith("second.bin"));
  QVERIFY(entries[1]->text().endsWith(QString::fromStdString(opened)));
  // The first run's directory is gone with it: choosing the file shows the box and drops it.
  entries[1]->trigger();
  QApplication::processEvents();
  QCOMPARE(d.boxesWith("Failed to open"), 1);
  QVERIFY(!d.app->document.open);
  QMetaObject::invokeMethod(recent, "aboutToShow");
  QCOMPARE(recent->actions().size(), 1);
  QVERIFY(recent->actions()[0]->text().endsWith("second.bin"));
  // A path with "&" shows it as it is, not as a mnemonic.
  d.openTestRom("fuel&spark.bin");
  QMetaObject::invokeMethod(recent, "aboutToShow");
  QVERIFY2(recent->actions()[0]->text().endsWith("/fuel&&spark.bin"), qPrintable(recent->actions()[0]->text()));
  QCOMPARE(recent->actions().size(), 2);
}
