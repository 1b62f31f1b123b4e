// Panel tests.
#include "panel_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QSlider>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "desktop_fixture.h"
#include "shell/qt/group_frame.h"
#include "livedata/afr_log.h"
#include "livedata/session_player.h"
#include "shell/qt/playback_bar.h"
#include "shell/qt/table_tools_panel.h"
#include "shell/session_commands.h"
#include "user_input.h"

namespace {

// A click where the button is on screen.
void press(TableToolsPanel* panel, int number) {
  // Buttons are found by object name, "control" plus the number. If one is missing, QVERIFY
  // records the failure and leaves this helper only; the calling test goes on.
  auto* button = panel->findChild<QPushButton*>(QStringLiteral("control%1").arg(number));
  QVERIFY(button);
  user::clickAt(button);
}

// A click into the field, its text selected and typed over.
void type(TableToolsPanel* panel, int number, const char* text) {
  // Real keystrokes are used because setText() would get past the field's validator. An empty text
  // leaves the field empty, which several tests rely on.
  QLineEdit* field = panel->field(number);
  user::clickAt(field);
  user::key(panel, Qt::Key_A, Qt::ControlModifier);
  user::key(panel, Qt::Key_Backspace);
  user::type(panel, text);
}

// Both pointers lead into objects that the Desktop member keeps, so they are valid only as long as
// the fixture lives.
struct Fixture {
  Desktop d;
  KarveloWindow* w = nullptr;
  MapView* view = nullptr;
  Fixture() {
    w = &d.start(kTestMaps);
    d.openTestRom();
    view = &d.app->views[kFuelLo];
  }
};

}  // namespace

void PanelTest::groupFramesRunClearOfTheLabelsInside() {
  // Drawn without its labels, the panel shows nothing but its background where their texts
  // stand: no frame line runs through "Multiplication", "X Axis" or "Amount".
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  const QList<QLabel*> labels = panel->findChildren<QLabel*>();
  // The fixed count keeps the loop below from passing on an empty or partial list.
  QCOMPARE(labels.size(), 12);
  for (QLabel* label : labels) label->hide();
  const QImage image = panel->grab().toImage();
  const QColor background = panel->palette().color(QPalette::Window);
  for (QLabel* label : labels) {
    const QFontMetrics metrics = label->fontMetrics();
    const QRect g = label->geometry();
    // The text is taken as vertically centred in its label: a 20 pixel label with a 14 pixel font
    // starts 3 pixels down. Its width is cut to the label's, so only pixels the text can cover are
    // tested.
    const int top = g.top() + (g.height() - metrics.height()) / 2;
    const int right = g.left() + std::min(g.width(), metrics.horizontalAdvance(label->text()));
    for (int y = std::max(0, top); y < top + metrics.height() && y < image.height(); ++y)
      for (int x = g.left(); x < right; ++x)
        QVERIFY2(QColor(image.pixel(x, y)) == background,
                 qPrintable(QString("a line at %1,%2 through \"%3\"").arg(x).arg(y).arg(label->text())));
  }
}

void PanelTest::multiplicationAndPercentSteps() {
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  QCOMPARE(panel->field(1001)->text(), QString("100"));
  f.view->selection[0][0] = f.view->selection[1][0] = 1;  // 1 and 2
  type(panel, 1001, "110");
  press(panel, 1003);
  // A field value of 110 is a percentage, so the selected cells are multiplied by 1.1. The third
  // cell isn't selected and must stay at 3.
  QCOMPARE(f.view->grid[0][0], 1.0f * 1.1f);
  QCOMPARE(f.view->grid[1][0], 2.0f * 1.1f);
  QCOMPARE(f.view->grid[2][0], 3.0f);
  const float before = f.view->grid[1][0];
  press(panel, 1011);  // -5%
  QCOMPARE(f.view->grid[1][0], before * 0.95f);
  // The field takes digits only; an empty one cancels the command without a snapshot.
  type(panel, 1001, "-5");
  QCOMPARE(panel->field(1001)->text(), QString("5"));
  type(panel, 1001, "");
  // Taken after the typing, so a change in this number could come only from the button.
  const int snapshots = f.d.app->history.newest;
  const float kept = f.view->grid[1][0];
  press(panel, 1003);
  QCOMPARE(f.view->grid[1][0], kept);
  QCOMPARE(f.d.app->history.newest, snapshots);
}

void PanelTest::additionAndItsEmptyOrZeroField() {
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  f.view->selection[2][1] = 1;  // 13
  // This field, unlike the multiplication one, accepts a sign and a decimal point: 13 - 0.5 =
  // 12.5.
  type(panel, 1002, "-0.5");
  press(panel, 1004);
  QCOMPARE(f.view->grid[2][1], 12.5f);
  // Adding zero and adding nothing both count as no edit, so neither may leave an undo step
  // behind.
  for (const char* text : {"0", ""}) {
    const int snapshots = f.d.app->history.newest;
    type(panel, 1002, text);
    press(panel, 1004);
    QCOMPARE(f.view->grid[2][1], 12.5f);
    QCOMPARE(f.d.app->history.newest, snapshots);
  }
}

void PanelTest::interpolateFollowsTheAxisLabels() {
  Fixture f;
  // Column 0, rows 0 to 2 with rpm 500, 1000, 2000 and values 1, 11, 21.
  for (int y = 0; y < 3; ++y) f.view->selection[0][y] = 1;
  // A value far off the line shows that the middle cell is recomputed from the two ends and its
  // old content ignored.
  f.view->grid[0][1] = 99;
  press(f.w->panel(), 1007);
  QCOMPARE(f.view->grid[0][0], 1.0f);
  QCOMPARE(f.view->grid[0][2], 21.0f);
  // 1000 rpm lies (1000 - 500) / (2000 - 500) = 1/3 of the way, so the result is 1 + 20/3, about
  // 7.67. Interpolating by row number would give 11.
  QVERIFY(qAbs(f.view->grid[0][1] - (1.0f + 20.0f / 3.0f)) < 1e-4f);
}

void PanelTest::taperRunsAcrossTheSelection() {
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  struct Case {
    bool leftToRight;
    float factors[3];
  } cases[] = {{true, {1.0f, 0.75f, 0.5f}}, {false, {0.5f, 0.75f, 1.0f}}};
  for (const Case& c : cases) {
    // The cells are refilled for each direction because the previous run has already scaled them.
    for (int x = 0; x < 3; ++x) {
      f.view->grid[x][0] = 100;
      f.view->selection[x][0] = 1;
    }
    type(panel, 1005, "50");
    // Checked, the left column keeps its value and the right one falls to the 50 percent typed
    // above; unchecked, the ends swap. The middle column gets 75 either way.
    panel->checkBox(1049)->setChecked(c.leftToRight);
    press(panel, 1014);
    for (int x = 0; x < 3; ++x)
      QVERIFY2(qAbs(f.view->grid[x][0] - 100 * c.factors[x]) < 1e-3f,
               qPrintable(QString("column %1: %2").arg(x).arg(f.view->grid[x][0])));
  }
}

void PanelTest::smoothingReadsItsAmountField() {
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  // A 3 x 3 block whose edges are planes and whose centre is not: Amount 100 puts the centre
  // on the geometric mean of the two edge interpolations.
  f.view->rows = 4;
  f.view->columns = 4;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) f.view->grid[x][y] = 10;
  // The edges are all 10, so both interpolations give 10 and their geometric mean is sqrt(10 * 10)
  // = 10. The 50 in the centre must vanish entirely at Amount 100.
  f.view->grid[1][1] = 50;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) f.view->selection[x][y] = 1;
  type(panel, 1015, "100");
  press(panel, 1017);
  QVERIFY2(qAbs(f.view->grid[1][1] - 10.0f) < 1e-3f, qPrintable(QString::number(f.view->grid[1][1])));
  // The field is digits only.
  type(panel, 1015, "-7x");
  QCOMPARE(panel->field(1015)->text(), QString("7"));
}

void PanelTest::commandsOnAScriptPageDoNothing() {
  Fixture f;
  f.view->selection[0][0] = 1;
  f.w->tabStrip()->setCurrentIndex(4);
  // Read after the tab change, so that only the button presses are measured. The cell on the map
  // page is still selected, yet none of the five commands may touch it.
  const int snapshots = f.d.app->history.newest;
  for (int number : {1003, 1007, 1008, 1014, 1017}) press(f.w->panel(), number);
  QCOMPARE(f.view->grid[0][0], 1.0f);
  QCOMPARE(f.d.app->history.newest, snapshots);
}

void PanelTest::viewModeStripSwitchesAllViewsAndKeepsTheTab() {
  Fixture f;
  // A tab other than the first is chosen so that a mode switch which reset the page would be
  // noticed.
  f.w->tabStrip()->setCurrentIndex(2);
  f.w->panel()->viewModeStrip()->setCurrentIndex(1);  // "2D"
  for (const MapView& view : f.d.app->views) QCOMPARE(view.viewMode, 1);
  QCOMPARE(f.d.app->pages.currentTab, 2);
  f.w->panel()->viewModeStrip()->setCurrentIndex(0);
  for (const MapView& view : f.d.app->views) QCOMPARE(view.viewMode, 0);
}

void PanelTest::correctUsesItsFieldsAndClearLogForgetsTheLog() {
  Fixture f;
  TableToolsPanel* panel = f.w->panel();
  MapView& v = *f.view;
  AfrLog& log = f.d.app->live.afr;
  // Cell (0, 0) logged 20 % lean three times, cell (1, 0) once.
  for (int i = 0; i < 3; ++i) addAfrSample(log, 0, 0, 0, 0, 0, v.columns, v.rows, 17.64f);
  addAfrSample(log, 0, 1, 0, 0, 0, v.columns, v.rows, 17.64f);
  const float first = v.grid[0][0], second = v.grid[1][0];
  v.selection[0][0] = v.selection[1][0] = 1;
  // The three fields are the target ratio, the largest change in percent and the smallest weight a
  // cell needs. Three samples pass a minimum of 2; the single one doesn't.
  type(panel, 1060, "14.7");
  type(panel, 1061, "5");
  type(panel, 1062, "2");
  press(panel, 1063);
  QCOMPARE(v.grid[0][0], first * 1.05f);  // clamped to +5 %
  QCOMPARE(v.grid[1][0], second);         // weight 1: below the minimum
  // A field that is no number runs nothing.
  type(panel, 1061, "x");
  press(panel, 1063);
  // Had the command run a second time, the cell would have been raised by another 5 percent.
  QCOMPARE(v.grid[0][0], first * 1.05f);
  // One undo is enough to get back to the start, so the refused press added no step of its own.
  user::key(f.w, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(v.grid[0][0], first);
  press(panel, 1064);
  double mean = 0, weight = 0;
  QVERIFY(!afrCell(log, 0, 0, 0, mean, weight));
}

void PanelTest::playbackControlsShowWhileASessionPlays() {
  Fixture f;
  PlaybackBar* bar = f.w->playbackBar();
  QVERIFY(bar && !bar->isVisible());
  // Each line holds a time in milliseconds, a request code and its reply. Code 27 supplies liveX,
  // hence 3 in the first poll and 6 in the second.
  f.d.dir.write("s.session",
                "karvelo-session 1\n0 27 3\n0 25 4\n0 26 5\n0 30 0\n0 29 0\n0 28 0\n"
                "60000 27 6\n60000 25 4\n60000 26 5\n60000 30 0\n60000 29 0\n60000 28 0\n");
  QVERIFY(startPlayingFrom(*f.d.app, "s.session"));
  // The first poll is due at once; the second a minute later at the recorded pace.
  QTRY_COMPARE(f.view->liveX, 3);
  QTRY_VERIFY(bar->isVisible());
  QCOMPARE(bar->pace()->count(), kPlaybackPaceCount);
  for (int i = 0; i < kPlaybackPaceCount; ++i)
    QCOMPARE(bar->pace()->itemText(i), QString::fromLatin1(kPlaybackPaceTexts[i]));
  QCOMPARE(bar->pace()->currentIndex(), static_cast<int>(f.d.app->live.line.player.pace));
  // The slider's range is the time of the last recorded poll.
  QCOMPARE(bar->position()->maximum(), 60000);
  SessionPlayer& player = f.d.app->live.line.player;
  user::clickAt(bar->pause());
  QVERIFY(player.paused);
  user::clickAt(bar->pause());
  QVERIFY(!player.paused);
  // A click on the slider's far end moves the position ahead: the second poll falls due.
  user::clickAt(bar->position(), QPoint(bar->position()->width() - 2, bar->position()->height() / 2));
  QTRY_COMPARE(f.view->liveX, 6);
  QTRY_VERIFY(playbackEnded(player));
  // Reaching the end of a session must leave the window open; playback is then stopped explicitly,
  // and the bar hides.
  QVERIFY(f.d.app->window);
  stopPlaying(*f.d.app);
  QTRY_VERIFY(!bar->isVisible());
}
