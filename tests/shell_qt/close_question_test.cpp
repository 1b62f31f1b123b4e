// Close question and gesture tests.
#include "close_question_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <string>

#include "desktop_fixture.h"
#include "editor/edit_history.h"
#include "editor/plot_frame.h"
#include "editor/plot_mouse.h"
#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"
#include "user_input.h"

namespace {

constexpr char kHooks[] = R"(
num closed = 0;
num bar = 0;
void close() { closed = closed + 1; }
void open() {
  bar = CreateHScroll(10, 40, 300, 18, 5, "OnBar", "");
  SetItemEx(bar, 0, 6000, 8000);
  SetItemEx(bar, 1, 7000);
}
void OnBar() { writeword(0x7100, GetItem(bar)); }
)";

// What the box showed when it came up, and whether the main window was on screen then.
struct SeenBox {
  QString caption, text;
  QList<QMessageBox::StandardButton> buttons;
  bool mainShown = false;
};

// Answers the next box by clicking `press` where it is on screen, noting what it showed.
void clickInNextBox(QWidget* main, QMessageBox::StandardButton press, SeenBox& seen) {
  whenModal([main, press, &seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box);
    seen.caption = box->windowTitle();
    seen.text = box->text();
    for (QAbstractButton* b : box->buttons()) seen.buttons << box->standardButton(b);
    seen.mainShown = main->isVisible();
    user::clickAt(box->button(press));
  });
}

void expectTheQuestion(const SeenBox& seen) {
  QCOMPARE(seen.caption, QString("Wait!"));
  QCOMPARE(seen.text, QString("Do you want to save before you close?"));
  QCOMPARE(seen.buttons.size(), 3);
  QVERIFY(seen.buttons.contains(QMessageBox::Yes));
  QVERIFY(seen.buttons.contains(QMessageBox::No));
  QVERIFY(seen.buttons.contains(QMessageBox::Cancel));
  QVERIFY2(seen.mainShown, "the main window is on screen while it asks");
}

// An edit made with the keyboard: Page Up on Fuel Lo's selected cell [0][0].
void editWithAKey(Desktop& d, KarveloWindow& w) {
  d.app->views[kFuelLo].selection[0][0] = 1;
  w.grid(kFuelLo)->setFocus();
  user::key(&w, Qt::Key_PageUp);
}

}  // namespace

void CloseQuestionTest::theCloseButtonAsksWhileShownAndCancelKeepsEverything() {
  Desktop d;
  d.ui.realBoxes = true;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom();
  editWithAKey(d, w);
  QCOMPARE(d.app->views[kFuelLo].grid[0][0], 6.0f);
  SeenBox seen;
  clickInNextBox(&w, QMessageBox::Cancel, seen);
  QVERIFY(!w.close());  // what the window's close button asks for
  expectTheQuestion(seen);
  QVERIFY(!w.gone());
  QVERIFY(w.isVisible());
  QVERIFY(w.timerActive());
  QVERIFY(documentOpen(*d.app));
  QCOMPARE(d.variable("closed"), 0.0);
  QCOMPARE(d.app->views[kFuelLo].grid[0][0], 6.0f);
  QCOMPARE(undoableSteps(d.app->editor), 1);
  user::key(&w, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(d.app->views[kFuelLo].grid[0][0], 1.0f);
  // Escape is Cancel too.
  whenModal([](QWidget* modal) { QTest::keyClick(modal->windowHandle(), Qt::Key_Escape); });
  QVERIFY(!w.close());
  QVERIFY(documentOpen(*d.app));
}

void CloseQuestionTest::noAtTheCloseButtonClosesTheDocumentAndTheWindow() {
  Desktop d;
  d.ui.realBoxes = true;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom();
  SeenBox seen;
  clickInNextBox(&w, QMessageBox::No, seen);
  QVERIFY(w.close());
  expectTheQuestion(seen);
  QVERIFY(w.gone());
  QVERIFY(!w.isVisible());
  QVERIFY(!documentOpen(*d.app));
  QCOMPARE(d.variable("closed"), 1.0);
  d.finish();  // nothing left unsaved: no second question
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
}

void CloseQuestionTest::cancelAbandonsExitAndOpen() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom("a.bin");
  editWithAKey(d, w);
  const QString title = w.windowTitle();
  d.ui.memory.queueAnswer(platform::Answer::Cancel);
  w.findChild<QAction*>("command105")->trigger();  // E&xit
  QVERIFY(!w.gone());
  QVERIFY(w.isVisible());
  const std::size_t dialogs = d.ui.memory.dialogs.size();
  d.ui.memory.queueAnswer(platform::Answer::Cancel);
  w.findChild<QAction*>("command32772")->trigger();  // &Open
  QCOMPARE(d.ui.memory.dialogs.size(), dialogs);  // no Open dialog after the Cancel
  QCOMPARE(w.windowTitle(), title);
  QCOMPARE(d.boxesWith(kSaveQuestion), 2);
  QCOMPARE(d.variable("closed"), 0.0);
  QCOMPARE(d.app->views[kFuelLo].grid[0][0], 6.0f);
  QCOMPARE(undoableSteps(d.app->editor), 1);
}

void CloseQuestionTest::yesWhoseSaveAsIsCancelledKeepsTheWindow() {
  Desktop d;
  d.ui.realBoxes = true;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom();
  SeenBox seen;
  clickInNextBox(&w, QMessageBox::Yes, seen);  // the Save As dialog then finds no file given
  QVERIFY(!w.close());
  expectTheQuestion(seen);
  QCOMPARE(d.ui.memory.dialogs.size(), size_t(2));
  QVERIFY(d.ui.memory.dialogs.back().save);
  QVERIFY(!w.gone());
  QVERIFY(documentOpen(*d.app));
  QCOMPARE(d.variable("closed"), 0.0);
}

void CloseQuestionTest::theProgramsEndAsksWhileTheWindowIsShown() {
  Desktop d;
  d.ui.realBoxes = true;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom();
  editWithAKey(d, w);
  // The About box's second button ends the loop with the window still there.
  QCoreApplication::sendPostedEvents();
  QTimer::singleShot(0, [&] { w.command(kMenuAbout); });
  whenModal([](QWidget* modal) { user::clickAt(modal->findChild<QPushButton*>("control3")); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // guard: never hang
  QCOMPARE(QApplication::exec(), 0);
  // As the program does after its loop: a Cancel keeps it running, a No lets it end.
  SeenBox cancelled;
  clickInNextBox(&w, QMessageBox::Cancel, cancelled);
  QVERIFY(!d.session->readyToEnd());
  expectTheQuestion(cancelled);
  QVERIFY(w.isVisible());
  QVERIFY(documentOpen(*d.app));
  QCOMPARE(d.variable("closed"), 0.0);
  SeenBox no;
  clickInNextBox(&w, QMessageBox::No, no);
  QVERIFY(d.session->readyToEnd());
  expectTheQuestion(no);
  QVERIFY(!documentOpen(*d.app));
  QCOMPARE(d.variable("closed"), 1.0);
  d.finish();
  QCOMPARE(d.boxesWith(kSaveQuestion), 2);
  QCOMPARE(d.variable("closed"), 1.0);  // the last Close ran once
}

void CloseQuestionTest::aThumbDragAndAPlotDragAreOneStepEach() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kHooks);
  d.openTestRom();
  auto word = [&] { return d.app->document.pool.bytes[0x7100] | d.app->document.pool.bytes[0x7101] << 8; };
  const int wordBefore = word();
  // The "Rev Limits" page: drag the bar's thumb a long way, in many moves.
  w.tabStrip()->setCurrentIndex(5);
  QApplication::processEvents();
  auto* bar = qobject_cast<QScrollBar*>(
      static_cast<QWidget*>(d.app->items.items[static_cast<int>(d.variable("bar"))].window));
  QVERIFY(bar);
  QVERIFY(bar->isVisible());
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = Qt::Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = option.sliderValue = bar->value();
  option.pageStep = bar->pageStep();
  option.singleStep = bar->singleStep();
  const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                   QStyle::SC_ScrollBarSlider, bar);
  QVERIFY(!thumb.isEmpty());
  const QPoint from = user::windowPoint(bar, thumb.center());
  QWindow* window = w.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  for (int dx = 10; dx <= 100; dx += 10) QTest::mouseMove(window, from + QPoint(dx, 0));
  QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(100, 0));
  QApplication::processEvents();
  QVERIFY(bar->value() > 7000);
  QCOMPARE(word(), bar->value());
  QCOMPARE(undoableSteps(d.app->editor), 1);
  // Fuel Lo in the 2D view: drag a point down, in many moves.
  w.tabStrip()->setCurrentIndex(0);
  d.app->views[kFuelLo].viewMode = 1;
  GridWindow* grid = w.grid(kFuelLo);
  grid->update();
  QApplication::processEvents();
  MapView& view = d.app->views[kFuelLo];
  PlotFrame frame;
  QVERIFY(plotFrameOf(view, frame));
  int xs[kGridSize];
  const int rows = plotRowColumns(d.app->editor, view, frame, xs);
  // A point whose marker is the first one found where it is drawn.
  int c = -1, r = -1;
  for (int y = 0; y < rows && c < 0; ++y)
    for (int x = 0; x < view.columns && c < 0; ++x) {
      PlotHit hit;
      if (plotHitTest(d.app->editor, view, xs[y], plotValueY(frame, view.grid[x][y]), hit) &&
          hit.column == x && hit.row == y) {
        c = x;
        r = y;
      }
    }
  QVERIFY(c >= 0);
  const float cell = view.grid[c][r];
  const QPoint point = user::windowPoint(grid, QPoint(xs[r], plotValueY(frame, cell)));
  QTest::mousePress(window, Qt::LeftButton, {}, point);
  for (int dy = 5; dy <= 40; dy += 5) QTest::mouseMove(window, point + QPoint(0, dy));
  QTest::mouseRelease(window, Qt::LeftButton, {}, point + QPoint(0, 40));
  QApplication::processEvents();
  QVERIFY(view.grid[c][r] < cell);
  QCOMPARE(undoableSteps(d.app->editor), 2);
  // One Ctrl+Z each: the plot drag, then the whole thumb drag, the bar and its word together.
  user::key(&w, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(view.grid[c][r], cell);
  QVERIFY(bar->value() > 7000);
  user::key(&w, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(bar->value(), 7000);
  QCOMPARE(word(), wordBefore);
  user::key(&w, Qt::Key_Y, Qt::ControlModifier);
  user::key(&w, Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(view.grid[c][r] < cell);
  QCOMPARE(word(), bar->value());
}
