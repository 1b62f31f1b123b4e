// Script control tests.
#include "script_controls_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTest>

#include "bindings/script_items.h"
#include "desktop_fixture.h"
#include "shell/menu_commands.h"
#include "user_input.h"

namespace {

// The tests find controls by creation order, so a new control belongs at the end: button 0, edit
// 1, check box 2, radio button 3, combo box 4, label 5, frame 6, and scroll bar 7 on page 5.
// OnApply adds 1 to `clicks` and OnCheck adds 100, so the sum tells which handler ran. `picked`
// and `seen` start at -5, a value that neither control gives in these tests.
const char kPageScript[] = R"(
num button = 0;
num edit = 0;
num check = 0;
num radio = 0;
num combo = 0;
num label = 0;
num bar = 0;
num clicks = 0;
num picked = -5;
num seen = -5;
num barCalls = 0;
num got = 0;
void open() {
  button = CreateBtn(10, 10, 80, 24, 4, "OnApply", "Apply");
  edit = CreateEdit(100, 10, 80, 22, 4, "", "ignored");
  check = CreateCheck(10, 40, 100, 20, 4, "OnCheck", "Cut");
  radio = CreateRadio(10, 70, 100, 20, 4, "", "First");
  combo = CreateCombo(10, 100, 120, 100, 4, "OnPick", "");
  SetItem(combo, "440 cc");
  SetItem(combo, "550 cc");
  SetItem(combo, "680 cc");
  label = CreateStatic(200, 40, 100, 20, 4, "", "Label");
  CreateBorder(5, 5, 300, 130, 4, "", "");
  bar = CreateHScroll(10, 40, 200, 18, 5, "OnBar", "");
  SetItemEx(bar, 0, 0, 100);
  SetItemEx(bar, 1, 50);
}
void OnApply() { clicks = clicks + 1; writebyte(0x7000, clicks); }
void OnCheck() { clicks = clicks + 100; }
void OnPick() { picked = GetItem(combo); }
void OnBar() { seen = GetItem(bar); barCalls = barCalls + 1; }
void readEdit() { got = GetItem(edit); }
void readLabel() { got = GetItem(label); }
void writeThings() { SetItem(edit, "Ready"); SetItem(check, 1); SetItem(label, "never"); }
void writeNumber() { SetItem(edit, 7); }
)";

// The count of controls runs on across pages: the scroll bar is the first control on page 5 but is
// still "item1287". The right page has to be passed, as the search covers only its children.
template <typename T>
T* item(QWidget* page, int number) {
  return page->findChild<T*>(QStringLiteral("item%1").arg(1280 + number));
}

QWidget* page(Desktop& d, int n) { return static_cast<QWidget*>(pageWindow(*d.app, n)); }

}  // namespace

void ScriptControlsTest::openHookBuildsRealWidgetsWithTheUiFont() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kPageScript);
  d.openTestRom();
  // Seven controls on page 4 and the scroll bar on page 5; the frame counts as an item although
  // the script keeps no handle to it.
  QCOMPARE(d.app->items.count, 8);
  QWidget* boost = page(d, 4);
  auto* button = item<QPushButton>(boost, 0);
  QVERIFY(button);
  QCOMPARE(button->text(), QString("Apply"));
  QCOMPARE(button->geometry(), QRect(10, 10, 80, 24));
  QCOMPARE(button->font(), d.session->font());
  QCOMPARE(item<QLineEdit>(boost, 1)->text(), QString());  // the text argument is ignored
  QVERIFY(item<QCheckBox>(boost, 2));
  QVERIFY(item<QRadioButton>(boost, 3));
  auto* combo = item<QComboBox>(boost, 4);
  QVERIFY(combo);
  QCOMPARE(combo->count(), 3);
  QCOMPARE(combo->itemText(2), QString("680 cc"));
  // SetItem on a combo box appends an entry and selects nothing, so the box starts without a
  // choice.
  QCOMPARE(combo->currentIndex(), -1);
  QCOMPARE(combo->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The 100 pixels asked for are the box with its list open.
  QCOMPARE(combo->pos(), QPoint(10, 100));
  // A height of 100 was asked for; the closed box must stay at the height of one line, while the
  // list has room for its three entries.
  QVERIFY(combo->height() < 40);
  QVERIFY(combo->maxVisibleItems() >= 3);
  QCOMPARE(item<QLabel>(boost, 5)->alignment() & Qt::AlignLeft, Qt::AlignLeft);
  QVERIFY(item<QFrame>(boost, 6));
  auto* bar = item<QScrollBar>(page(d, 5), 7);
  QVERIFY(bar);
  QCOMPARE(bar->orientation(), Qt::Horizontal);
  // Follows from the script's two SetItemEx calls: the first sets the range 0 to 100, the second
  // the position 50.
  QCOMPARE(bar->value(), 50);
  (void)w;
}

// Walks through the kinds of control on one page. `clicks` and `picked` keep their values between
// the steps, so each expected number builds on those before it.
void ScriptControlsTest::clicksAndConfirmedSelectionsCallTheirHandlersAfterASnapshot() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kPageScript);
  d.openTestRom();
  w.tabStrip()->setCurrentIndex(4);
  QWidget* boost = page(d, 4);
  const int before = d.app->history.newest;
  user::clickAt(item<QPushButton>(boost, 0));
  QCOMPARE(d.variable("clicks"), 1.0);
  // The handler writes a byte to the ROM, and the whole click adds exactly one step to the
  // history.
  QCOMPARE(d.app->history.newest, before + 1);
  // A check box toggles under the click and calls its handler.
  auto* check = item<QCheckBox>(boost, 2);
  user::clickAt(check, QPoint(6, check->height() / 2));
  QVERIFY(check->isChecked());
  // One click on the button and one on the check box: 1 + 100.
  QCOMPARE(d.variable("clicks"), 101.0);
  // The combo box's handler runs when the user confirms a selection.
  auto* combo = item<QComboBox>(boost, 4);
  combo->setFocus();
  // With no entry chosen, Down moves from -1 to 0. A key press counts as the user's own choice, so
  // the handler runs without the list being opened.
  QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(combo->currentIndex(), 0);
  QCOMPARE(d.variable("picked"), 0.0);
  QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(d.variable("picked"), 1.0);
  // Typing into the edit box calls no handler.
  const double clicks = d.variable("clicks");
  QTest::keyClicks(item<QLineEdit>(boost, 1), "12.5");
  QCOMPARE(d.variable("clicks"), clicks);
}

// Each action must move the bar first and call the handler after that, since the handler reads the
// position with GetItem and would otherwise store the old one in `seen`.
void ScriptControlsTest::scrollBarMovesThenCallsItsHandler() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kPageScript);
  d.openTestRom();
  w.tabStrip()->setCurrentIndex(5);
  auto* bar = item<QScrollBar>(page(d, 5), 7);
  const int before = d.app->history.newest;
  // The positions follow from the start at 50 with a single step of 1 and a page of 10: 51, 61,
  // 60, 50, and then the minimum, 0.
  struct Step {
    QAbstractSlider::SliderAction action;
    int position;
  } steps[] = {
      {QAbstractSlider::SliderSingleStepAdd, 51}, {QAbstractSlider::SliderPageStepAdd, 61},
      {QAbstractSlider::SliderSingleStepSub, 60}, {QAbstractSlider::SliderPageStepSub, 50},
      {QAbstractSlider::SliderToMinimum, 0},
  };
  int calls = 0;
  for (const Step& s : steps) {
    bar->triggerAction(s.action);
    QCOMPARE(bar->value(), s.position);
    QCOMPARE(d.variable("seen"), double(s.position));
    // Exactly one call for each action; a second call for the same move would put the count ahead.
    QCOMPARE(d.variable("barCalls"), double(++calls));
  }
  // The button going up ends the gesture: one more call, position unchanged.
  user::clickAt(bar, QPoint(bar->width() - 5, bar->height() / 2));
  // At least one call for the move and one for the release, so 7 or more after the five actions.
  // The bound is open because a held arrow may repeat.
  QVERIFY(d.variable("barCalls") >= calls + 2);
  QCOMPARE(d.variable("seen"), double(bar->value()));
  // The actions up to the button going up are one gesture: one step.
  QCOMPARE(d.app->history.newest, before + 1);
}

// Calls the script functions directly while tab 0 is in view, so GetItem and SetItem have to work
// on controls of a hidden page.
void ScriptControlsTest::getItemAndSetItemReadAndChangeTheWidgets() {
  Desktop d;
  d.start(std::string(kTestMaps) + kPageScript);
  d.openTestRom();
  QWidget* boost = page(d, 4);
  auto* edit = item<QLineEdit>(boost, 1);
  struct Typed {
    const char* text;
    double value;
  } typed[] = {{"12.5", 12.5}, {"abc", 0}};
  for (const Typed& t : typed) {
    // Emptied first, as the keys would otherwise be added to the text of the case before.
    edit->clear();
    QTest::keyClicks(edit, t.text);
    d.call("readEdit");
    // Text that is no number reads as 0, not as an error value.
    QCOMPARE(d.variable("got"), t.value);
  }
  d.call("readLabel");
  // `got` is 0 from the case before, so -1 is a new result: a label has no value to read.
  QCOMPARE(d.variable("got"), -1.0);
  d.call("writeThings");
  QCOMPARE(edit->text(), QString("Ready"));
  QVERIFY(item<QCheckBox>(boost, 2)->isChecked());
  // SetItem leaves a label alone, although the same script function has just changed the edit and
  // the check box.
  QCOMPARE(item<QLabel>(boost, 5)->text(), QString("Label"));
  QCOMPARE(d.variable("clicks"), 0.0);  // setting the check box called no handler
  d.call("writeNumber");
  // A number is written to the edit as plain text, without decimals.
  QCOMPARE(edit->text(), QString("7"));
}

// Tells two stages apart: the item table is empty as soon as the command returns, while the
// widgets may live on until their deferred deletion is carried out.
void ScriptControlsTest::closeDestroysTheControls() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kPageScript);
  d.openTestRom();
  // A QPointer becomes null when its widget is destroyed, so it can be tested afterwards where a
  // plain pointer would dangle.
  QPointer<QWidget> button = item<QPushButton>(page(d, 4), 0);
  QVERIFY(button);
  w.command(kMenuClose);
  QCOMPARE(d.app->items.count, 0);
  QApplication::processEvents();
  // processEvents() alone does not carry out deleteLater() calls when no event loop is running, so
  // the deferred deletions are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(button.isNull());
}

// The script does nothing to group the two buttons; sharing a page is enough for a click on one to
// clear the other.
void ScriptControlsTest::radioButtonsOfAPageExcludeEachOther() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + R"(
num a = 0;
num b = 0;
num got = 0;
void open() {
  a = CreateRadio(10, 10, 100, 20, 6, "", "Open loop");
  b = CreateRadio(10, 40, 100, 20, 6, "", "Closed loop");
}
void readB() { got = GetItem(b); }
)");
  d.openTestRom();
  w.tabStrip()->setCurrentIndex(6);
  QWidget* misc = page(d, 6);
  auto* first = item<QRadioButton>(misc, 0);
  auto* second = item<QRadioButton>(misc, 1);
  user::clickAt(first, QPoint(6, first->height() / 2));
  QVERIFY(first->isChecked());
  user::clickAt(second, QPoint(6, second->height() / 2));
  QVERIFY(second->isChecked());
  QVERIFY(!first->isChecked());
  d.call("readB");
  QCOMPARE(d.variable("got"), 1.0);
}

void ScriptControlsTest::controlsMadeByTheLastClosesHookGoWithIt() {
  // The program's last Close runs while the window is still there; what its "close" hook
  // creates is destroyed with the other controls.
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + R"(
num late = 5;
void close() { late = CreateBtn(1, 1, 10, 10, 4, "", "x"); }
)");
  d.openTestRom();
  // Closing the window and then finishing the program takes the path on which the "close" hook
  // still finds its page. The window reference is not used after this.
  w.close();
  d.finish();
  // CreateBtn's result replaces the 5, so any other value shows that the hook ran.
  QVERIFY(d.variable("late") != 5.0);
  QCOMPARE(d.app->items.count, 0);
}

// Sets the states through the bindings rather than by clicks, and reads each back before the next
// is set.
void ScriptControlsTest::buttonCheckStatesReadBackAsTheyWereSet() {
  // Indeterminate stays indeterminate on every button kind; other non-zero states check it.
  Desktop d;
  d.start(std::string(kTestMaps) + R"(
void open() {
  CreateBtn(10, 10, 80, 24, 4, "", "Push");
  CreateRadio(10, 40, 100, 20, 4, "", "Radio");
  CreateCheck(10, 70, 100, 20, 4, "", "Check");
}
)");
  d.openTestRom();
  // 0, 1 and 2 read back unchanged, while 5 and -1 become 1. The second 2 and 0 follow a checked
  // state, so leaving "checked" is covered as well as entering it.
  struct Case {
    const char* set;
    double read;
  } cases[] = {{"1", 1}, {"2", 2}, {"0", 0}, {"5", 1}, {"-1", 1}, {"2", 2}, {"0", 0}};
  // Items 0, 1 and 2 are the push button, the radio button and the check box. Inside the loop the
  // index hides the item() template, which can be used again after it.
  for (int item = 0; item < 3; ++item) {
    for (const Case& c : cases) {
      setItemFromText(d.app->bindings, item, c.set);
      QCOMPARE(itemValue(d.app->bindings, item), c.read);
    }
  }
  // A user's click on an indeterminate radio button checks it, and a second click keeps it
  // checked although it is the page's only radio button.
  auto* radio = item<QRadioButton>(page(d, 4), 1);
  // The loop above ended with 0, so the indeterminate state has to be set again before the click.
  setItemFromText(d.app->bindings, 1, "2");
  d.window().tabStrip()->setCurrentIndex(4);
  for (int click = 0; click < 2; ++click) {
    user::clickAt(radio, QPoint(6, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(itemValue(d.app->bindings, 1), 1.0);
  }
}

void ScriptControlsTest::labelsWrapTheirText() {
  Desktop d;
  d.start(std::string(kTestMaps) + R"(
void open() { CreateStatic(10, 10, 60, 40, 4, "", "Injector dead time in microseconds"); }
)");
  d.openTestRom();
  auto* label = item<QLabel>(page(d, 4), 0);
  QVERIFY(label);
  QVERIFY(label->wordWrap());
  // Compares with the height of one line in the label's own font, so the test holds whatever font
  // is in use.
  QVERIFY(label->heightForWidth(60) > label->fontMetrics().height());
}

// The tab numbers count from 0. Page 4 stands for the pages that stay where they were moved; the
// others go back to (0, 25), just below the strip.
void ScriptControlsTest::onlyPagesFiveSixAndEightReturnToTheirPlaceWhenShown() {
  Desktop d;
  KarveloWindow& w = d.start();
  struct Case {
    int tab;
    QPoint shownAt;
  } cases[] = {{4, QPoint(7, 40)}, {5, QPoint(0, 25)}, {6, QPoint(0, 25)}, {8, QPoint(0, 25)}};
  for (const Case& c : cases) {
    // Goes to tab 0 first, so that the page is hidden when it is moved and the selection below is
    // a real change; selecting the current tab would show nothing anew.
    w.tabStrip()->setCurrentIndex(0);
    page(d, c.tab)->move(7, 40);
    w.tabStrip()->setCurrentIndex(c.tab);
    QVERIFY(page(d, c.tab)->isVisible());
    QCOMPARE(page(d, c.tab)->pos(), c.shownAt);
  }
}

void ScriptControlsTest::aReversedScrollRangeHoldsTheThumbBetweenItsEnds() {
  Desktop d;
  d.start(std::string(kTestMaps) + R"(
void open() { CreateHScroll(10, 40, 200, 18, 5, "", ""); }
)");
  d.openTestRom();
  // Sets the range with its ends the wrong way round, 50 first and 10 second.
  setItemEx(d.app->bindings, 0, 0, 50, 10);
  struct Case {
    const char* set;
    double read;
  } cases[] = {{"20", 20}, {"5", 10}, {"70", 50}};
  // 20 lies between the ends and is kept, 5 is raised to the lower end, 10, and 70 is lowered to
  // the upper end, 50.
  for (const Case& c : cases) {
    setItemFromText(d.app->bindings, 0, c.set);
    QCOMPARE(itemValue(d.app->bindings, 0), c.read);
  }
}
