// Real input tests.
#include "real_input_test.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <cstdlib>
#include <cstring>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "desktop_fixture.h"
#include "livedata/graph_overlay.h"
#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"
#include "user_input.h"

namespace {

// The demo's Boost page: its controls, then the frame round them, made last.
const char kBoostPage[] = R"(
num boostEdit = 0;
num overboost = 0;
num written = -1;
num cut = -1;
void open() {
  CreateStatic(10, 12, 140, 20, 4, "", "Boost target psi");
  boostEdit = CreateEdit(160, 10, 60, 22, 4, "", "");
  CreateBtn(230, 10, 70, 22, 4, "OnApplyBoost", "Apply");
  overboost = CreateCheck(10, 40, 150, 20, 4, "OnOverboost", "Overboost cut");
  CreateBorder(5, 5, 310, 130, 4, "", "");
}
void OnApplyBoost() { written = GetItem(boostEdit); }
void OnOverboost() { cut = GetItem(overboost); }
)";

// Looks a control up by object name: the numbers start at 1280 and follow the order in which the
// script creates controls. In kBoostPage the label is 0, the edit 1, the button 2, the check box 3
// and the frame 4, so the edit is "item1281". The result is null if the page has no control of
// that number and type.
template <typename T>
T* item(Desktop& d, int page, int number) {
  auto* w = static_cast<QWidget*>(pageWindow(*d.app, page));
  return w->findChild<T*>(QStringLiteral("item%1").arg(1280 + number));
}

// A click on tab `index` of a strip, where the user sees it.
void clickTab(QTabBar* strip, int index) { user::clickAt(strip, strip->tabRect(index).center()); }

// Centre of cell (x, y) in window coordinates, for clicks that are sent to the window and not to
// the grid. The cells are 60 by 20 pixels and start at (60, 40), so cell (1, 0) gives the grid
// point (150, 50).
QPoint cellPoint(GridWindow* grid, int x, int y) {
  return user::windowPoint(grid, QPoint(60 + 60 * x + 30, 40 + 20 * y + 10));
}

}  // namespace

// Keys are sent to the window and reach whichever widget holds the focus, so the text arrives in
// the script's edit only if the click got past the frame, which was created last, and moved the
// focus there.
void RealInputTest::controlsInsideAFrameTakeClicksAndTypedText() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kBoostPage);
  d.openTestRom();
  QLineEdit* addition = w.panel()->field(1002);
  user::clickAt(addition);  // the field that had the focus before
  clickTab(w.tabStrip(), 4);
  QCOMPARE(d.app->pages.currentTab, 4);
  auto* edit = item<QLineEdit>(d, 4, 1);
  user::clickAt(edit);
  user::type(&w, "15");
  QCOMPARE(edit->text(), QString("15"));
  // The panel field held the focus until the click, so an unchanged "0" shows that none of the
  // keys went there.
  QCOMPARE(addition->text(), QString("0"));
  user::clickAt(item<QPushButton>(d, 4, 2));
  // `written` starts at -1; 15 means that the Apply handler ran and that GetItem read the typed
  // text.
  QCOMPARE(d.variable("written"), 15.0);
  // Typing on a page after a tab change reaches no panel field.
  clickTab(w.tabStrip(), 5);
  // The tab change hides the edit that holds the focus. Qt then passes the focus on along the tab
  // chain, which could end in a panel field, so both fields are checked.
  user::type(&w, "7");
  QCOMPARE(addition->text(), QString("0"));
  QCOMPARE(w.panel()->field(1001)->text(), QString("100"));
  clickTab(w.tabStrip(), 4);
  auto* check = item<QCheckBox>(d, 4, 3);
  // Aims at the indicator near the left edge, at half height. The control is 150 pixels wide, and
  // its centre may lie beyond the part that reacts to a click.
  user::clickAt(check, QPoint(6, check->height() / 2));
  QVERIFY(check->isChecked());
  QCOMPARE(d.variable("cut"), 1.0);
}

void RealInputTest::labelsAndFramesLetClicksThrough() {
  // A frame made after a button, and a label laid over it: the button still gets the click.
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + R"(
num clicks = 0;
void open() {
  CreateBtn(10, 10, 80, 24, 6, "OnClick", "Go");
  CreateBorder(0, 0, 200, 100, 6, "", "");
  CreateStatic(20, 14, 40, 16, 6, "", "over");
}
void OnClick() { clicks = clicks + 1; }
)");
  d.openTestRom();
  clickTab(w.tabStrip(), 6);
  // Point (30, 12) of the button is (40, 22) on the page, which lies inside the frame and also
  // inside the label, whose box runs from (20, 14) to (60, 34). The click must pass both to be
  // counted.
  user::clickAt(item<QPushButton>(d, 6, 0), QPoint(30, 12));
  QCOMPARE(d.variable("clicks"), 1.0);
}

// Proves the focus change by its effect as well as by hasFocus(): a paste sent to the window has
// to land in the clicked cell and not in the field.
void RealInputTest::aClickOnTheGridTakesTheFocusFromAField() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  QLineEdit* addition = w.panel()->field(1002);
  user::clickAt(addition);
  GridWindow* grid = w.grid(kFuelLo);
  user::click(&w, cellPoint(grid, 1, 0));
  QVERIFY(grid->hasFocus());
  QGuiApplication::clipboard()->setText("7");
  user::key(&w, Qt::Key_V, Qt::ControlModifier);
  // The first index of the grid is x and the second y, so the click on cell (1, 0) is read back at
  // [1][0].
  QCOMPARE(d.app->views[kFuelLo].grid[1][0], 7.0f);
  QCOMPARE(addition->text(), QString("0"));
  // The plot of the 2D view mode takes the focus the same way.
  user::clickAt(addition);
  // Mode 1 is drawn by the same GridWindow, so the focus check after the click can use the same
  // pointer.
  clickTab(w.panel()->viewModeStrip(), 1);
  QCOMPARE(d.app->views[kFuelLo].viewMode, 1);
  user::clickAt(grid, QPoint(grid->width() / 2, grid->height() / 2));
  QVERIFY(grid->hasFocus());
}

// The opposite of the grid focus test: a cell is selected first, so that a key leaking out of the
// field would have a cell to change.
void RealInputTest::keysTypedIntoAFieldStayInTheField() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  user::click(&w, cellPoint(w.grid(kFuelLo), 0, 0));
  QLineEdit* addition = w.panel()->field(1002);
  user::clickAt(addition);
  // With everything selected the paste replaces the old text, so "9" and then the keypad plus
  // leave exactly "9+".
  addition->selectAll();
  QGuiApplication::clipboard()->setText("9");
  user::key(&w, Qt::Key_V, Qt::ControlModifier);
  user::key(&w, Qt::Key_Plus, Qt::KeypadModifier);
  user::key(&w, Qt::Key_PageUp);
  QCOMPARE(addition->text(), QString("9+"));
  // The cell was selected before the field took the focus. Its value of 1 shows that the paste,
  // the plus and Page Up all passed it by.
  QCOMPARE(view.grid[0][0], 1.0f);
  // Ctrl+Z still steps the history back from a field.
  user::click(&w, cellPoint(w.grid(kFuelLo), 0, 0));
  user::key(&w, Qt::Key_PageUp);
  // With the focus on the grid the same Page Up does change the cell, from 1 to 6, which gives the
  // history a step to take back.
  QCOMPARE(view.grid[0][0], 6.0f);
  user::clickAt(addition);
  user::key(&w, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(view.grid[0][0], 1.0f);
  // The cell is back at 1 but the field keeps its text, so Ctrl+Z went to the program's history
  // and not to the line edit's own undo.
  QCOMPARE(addition->text(), QString("9+"));
}

// A QTabBar normally changes its tab for arrow keys when it has the focus and for wheel turns over
// it. Neither may happen here, since that would switch the page or view mode under the user.
void RealInputTest::arrowKeysAndTheWheelLeaveTheStripsAlone() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  user::click(&w, cellPoint(w.grid(kFuelLo), 1, 1));
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) {
    user::key(&w, k);
    // Checked after each key, because a Right followed by a Left would bring a strip back to where
    // it began.
    QCOMPARE(d.app->views[kFuelLo].viewMode, 0);
    QCOMPARE(d.app->pages.currentTab, 0);
  }
  QTabBar* modes = w.panel()->viewModeStrip();
  QTabBar* tabs = w.tabStrip();
  // Turns in both directions over the second tab of each strip, which is not the current one.
  for (int notches : {-1, -1, 1}) {
    user::wheel(&w, user::windowPoint(tabs, tabs->tabRect(1).center()), notches);
    user::wheel(&w, user::windowPoint(modes, modes->tabRect(1).center()), notches);
    QCOMPARE(d.app->pages.currentTab, 0);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(d.app->views[kFuelLo].viewMode, 0);
  }
  // Without a focus policy a click on a strip leaves the focus where it was, so the arrow keys go
  // on reaching the grid.
  QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
  QCOMPARE(modes->focusPolicy(), Qt::NoFocus);
}

void RealInputTest::theDemoShowsEveryControlWholeAndApart() {
  // The demo workspace in the window's first size: every control of its pages lies on the
  // page, clear of the others and of the graph panels, and every graph name fits its column.
  const char* source = std::getenv("KARVELO_SOURCE_DIR");
  const char* rom = std::getenv("KARVELO_DEMO_ROM");
  if (!source || !rom || !QFile::exists(rom)) QSKIP("KARVELO_SOURCE_DIR or KARVELO_DEMO_ROM not set");
  Desktop d;
  const QDir demo(QString::fromUtf8(source) + "/examples/demo");
  for (const QString& name : demo.entryList(QDir::Files)) {
    QFile file(demo.filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The start-up script is kept out of the copy because its text is handed to start() below. The
    // other demo files must be in place before that call, as start() runs the script.
    if (name != "autoexec.txt") d.dir.write(name.toStdString(), file.readAll().toStdString());
  }
  QFile autoexec(demo.filePath("autoexec.txt"));
  QVERIFY(autoexec.open(QIODevice::ReadOnly));
  KarveloWindow& w = d.start(autoexec.readAll().toStdString());
  QCOMPARE(w.size(), QSize(1000, 640));
  // The path is queued before the Open command, because the document has to be open when command()
  // returns.
  d.ui.memory.queueFile(rom);
  w.command(kMenuOpen);
  QVERIFY(documentOpen(*d.app));
  for (int tab : {kTabBoost, kTabRevLimits, kTabMisc, kTabDatalogging}) {
    clickTab(w.tabStrip(), tab);
    auto* page = static_cast<QWidget*>(pageWindow(*d.app, tab));
    QVERIFY(page->geometry().bottom() < w.panel()->geometry().top());
    QList<QWidget*> controls;
    // Children that let the mouse through are left out, as a frame round a group would count as
    // overlapping each control in it. The labels are added by the next loop whatever that
    // attribute says.
    for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child->objectName().startsWith("item") && child->isVisible() &&
          child->frameGeometry() != QRect() && !child->testAttribute(Qt::WA_TransparentForMouseEvents))
        controls.append(child);
    for (QLabel* label : page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      controls.append(label);
      // Compares the height the text needs at the label's width with the height the script gave
      // it; a longer text would wrap to a line below the box.
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
               qPrintable(label->text() + " does not fit its box"));
    }
    for (QWidget* c : controls) {
      QVERIFY2(page->rect().contains(c->geometry()),
               qPrintable(QString("%1 on page %2 is cut off").arg(c->objectName()).arg(tab)));
      for (QWidget* other : controls)
        QVERIFY2(c == other || !c->geometry().intersects(other->geometry()),
                 qPrintable(QString("%1 and %2 overlap").arg(c->objectName(), other->objectName())));
      // The graph panels are tested against the controls of the datalogging page alone; their
      // rectangles are in that page's coordinates.
      if (tab != kTabDatalogging) continue;
      for (int p = 0; p < d.app->overlay.panelCount; ++p) {
        const GraphPanel& panel = d.app->overlay.panels[p];
        QVERIFY(page->rect().contains(QRect(panel.x, panel.y, panel.width, panel.height)));
        QVERIFY2(!c->geometry().intersects(QRect(panel.x, panel.y, panel.width, panel.height)),
                 qPrintable(QString("%1 lies on graph %2").arg(c->objectName()).arg(p)));
      }
    }
  }
  const GraphOverlay& overlay = d.app->overlay;
  // Without inputs the loop below would pass without having checked a name.
  QVERIFY(overlay.inputCount > 0);
  // Each name needs its characters plus one of spacing: at a font width of 7, a name of 8
  // characters needs a column of 63 pixels.
  for (int k = 0; k < overlay.inputCount; ++k)
    QVERIFY2(overlay.labelColumnWidth >= overlay.fontWidth * (int(std::strlen(overlay.inputs[k].name)) + 1),
             overlay.inputs[k].name);
}

// Opens three times in a row, so that even a pixel gained by each Open would show in the
// comparison with the size taken before the first.
void RealInputTest::openingKeepsTheWindowSize() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  const QSize size = w.size();
  auto* page = static_cast<QWidget*>(pageWindow(*d.app, kTabBoost));
  for (int open = 0; open < 3; ++open) {
    d.openTestRom();
    QCOMPARE(w.size(), size);
  }
  // The pages still fill the space between the strip and the panel.
  QCOMPARE(page->width(), w.centralWidget()->width());
  // The Boost page is not in view here, yet it must have the same rectangle as the visible grid:
  // hidden pages are laid out too.
  QCOMPARE(w.grid(kFuelLo)->geometry(), page->geometry());
}
