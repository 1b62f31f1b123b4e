// Menu tests.
#include "menus_test.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <string>

#include "desktop_fixture.h"
#include "shell/document_commands.h"
#include "shell/menu_commands.h"
#include "shell/qt/about_box.h"
#include "shell/qt/table_tools_panel.h"

namespace {

// Each hook adds its own power of ten, so one number tells which hooks ran and how often: 10 means
// ImportNew ran once and the other two did not run.
const char kImportHooks[] =
    "num imported = 0;\n"
    "void ImportOld() { imported = imported + 1; }\n"
    "void ImportNew() { imported = imported + 10; }\n"
    "void ImportP06() { imported = imported + 100; }\n";

// Separators come out as "-", so a single list comparison checks the texts, their order and the
// grouping together.
QStringList entries(QMenu* menu) {
  QStringList list;
  for (QAction* a : menu->actions()) list << (a->isSeparator() ? QString("-") : a->text());
  return list;
}

}  // namespace

// The exact texts are compared first; the command numbers and shortcuts are then checked against
// the same actions.
void MenusTest::menusHoldTheCommandsInOrderWithTheirSeparators() {
  Desktop d;
  KarveloWindow& w = d.start();
  const QList<QAction*> menus = w.menuBar()->actions();
  QCOMPARE(menus.size(), 4);
  QCOMPARE(menus[0]->text(), QString("File"));
  QCOMPARE(entries(menus[0]->menu()),
           QStringList({"&Save", "Save As", "-", "&Open", "Open Recent", "&Close", "-", "Record Session...", "Stop Recording",
                        "Play Session...", "Stop Playing", "-", "E&xit"}));
  QCOMPARE(entries(menus[1]->menu()),
           QStringList({"Import < 1.6", "Import > 1.6", "Import P06", "Import P28", "Import P30",
                        "Import P75/72"}));
  QCOMPARE(menus[2]->text(), QString("Compare"));
  QCOMPARE(entries(menus[2]->menu()),
           QStringList({"Compare with...", "-", "Show difference", "Copy selection from reference",
                        "List changed bytes", "-", "Stop comparing"}));
  QCOMPARE(entries(menus[3]->menu()), QStringList({"&About ..."}));
  // "Show difference" is a check item; it needs a reference, so it stays unchecked without one.
  QAction* difference = w.findChild<QAction*>("command32791");
  QVERIFY(difference && difference->isCheckable());
  // Triggering a checkable action flips its check mark before the command runs, so the command has
  // to take the mark back when it finds no reference. The message box count shows that it did run.
  difference->trigger();
  QVERIFY(!difference->isChecked());
  QCOMPARE(d.boxesWith("No reference ROM is loaded"), 1);
  // One number for each File entry that is not a separator, in menu order. The text comparison
  // above has already fixed that count at ten, so i stays inside the array.
  const int numbers[] = {32778, 32779, 32772, 32809, 32780, 32800, 32801, 32802, 32803, 105};
  int i = 0;
  for (QAction* a : menus[0]->menu()->actions())
    if (!a->isSeparator()) QCOMPARE(a->data().toInt(), numbers[i++]);
  // The accelerators stand beside their commands.
  const struct {
    const char* action;
    const char* keys;
  } shortcuts[] = {{"command32772", "Ctrl+O"}, {"command32778", "Ctrl+S"},
                   {"command32779", "Ctrl+Shift+S"}, {"command105", "Ctrl+Q"},
                   {"command32780", ""}};
  // An empty string in the table asserts that the command has no shortcut at all, as for 32780,
  // the Close entry.
  for (const auto& s : shortcuts)
    QCOMPARE(w.findChild<QAction*>(s.action)->shortcut().toString(), QString(s.keys));
}

void MenusTest::menusThatDoNotFitShowTheOverflowButtonWithTheStylesIcon() {
  Desktop d;
  KarveloWindow& w = d.start();
  // This is the object name Qt itself gives the menu bar's overflow button, so the lookup depends
  // on Qt's internals.
  auto* button = w.menuBar()->findChild<QToolButton*>("qt_menubar_ext_button");
  QVERIFY(button);
  QVERIFY(!button->isVisible());
  QVERIFY(button->icon().isNull());  // hidden, it has not had its icon read yet
  // At 90 pixels the four menu titles no longer fit. The layout may follow later in the event
  // loop, so the next check waits instead of looking once.
  w.resize(90, 400);
  QTRY_VERIFY(button->isVisible());
  // The icon a fresh instance of the style beneath gives it, at every size.
  auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  QVERIFY(style && style->baseStyle());
  // Creating the base style anew by its name bypasses the application's proxy style, so the
  // expected icon can't come from the code under test.
  std::unique_ptr<QStyle> plain(QStyleFactory::create(style->baseStyle()->name()));
  QVERIFY(plain);
  const QIcon expected = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, w.menuBar());
  QVERIFY(!expected.availableSizes().isEmpty());
  // QIcon has no equality operator. The sizes are compared first, then the rendered pixels at each
  // of them.
  QCOMPARE(button->icon().availableSizes(), expected.availableSizes());
  for (const QSize& size : expected.availableSizes())
    QCOMPARE(button->icon().pixmap(size).toImage(), expected.pixmap(size).toImage());
}

// Save and Save As each give one box, hence two. The empty dialog list shows that Save As stops
// before it asks for a file name.
void MenusTest::saveWithoutADocumentSaysNoRomIsOpen() {
  Desktop d;
  KarveloWindow& w = d.start();
  w.findChild<QAction*>("command32778")->trigger();
  w.findChild<QAction*>("command32779")->trigger();
  QCOMPARE(d.boxesWith("No ROM is open"), 2);
  QCOMPARE(d.ui.memory.boxes.back().caption, std::string("Karvelo"));
  QVERIFY(d.ui.memory.dialogs.empty());
}

void MenusTest::openSetsTheTitleAndKeepsTheWindowSize() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  const QSize before = w.size();
  d.openTestRom();
  QVERIFY(documentOpen(*d.app));
  QCOMPARE(w.windowTitle(), QString("Karvelo - ") + QString::fromStdString((d.dir.path() / "test.bin").string()));
  // The grid is indexed column first: [2][1] is x = 2, y = 1, so the byte formula gives 10 + 2 + 1
  // = 13.
  QCOMPARE(w.size(), before);
  // The grid shows the decoded map: byte 10 * y + x + 1 with multiplier 4.
  QCOMPARE(d.app->views[kFuelLo].grid[2][1], 13.0f);
}

// No edit happens between opening and closing, yet the first close asks: a ROM that has not been
// saved since it was opened counts as unsaved. The box count is cumulative, so staying at 1 after
// the second close means that a saved ROM closes without the question.
void MenusTest::closeAsksOnlyAboutUnsavedWork() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  w.command(kMenuClose);
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
  QCOMPARE(d.ui.memory.boxes.back().caption, std::string("Wait!"));
  QCOMPARE(w.windowTitle(), QString("Karvelo - Closed"));
  d.openTestRom();
  w.command(kMenuSave);
  w.command(kMenuClose);
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
}

void MenusTest::saveAsWritesTheChosenFileAndKeepsTheTitle() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom("a.bin");
  const QString title = w.windowTitle();
  // Page Up acts on selected cells, so the cell is marked directly in the view before the key is
  // sent.
  d.app->views[kFuelLo].selection[0][0] = 1;
  QTest::keyClick(&w, Qt::Key_PageUp);  // 1 + 5
  const std::string target = (d.dir.path() / "b.bin").string();
  // The file dialog takes its answer from this queue, so the name must be there before the command
  // is triggered.
  d.ui.memory.queueFile(target);
  w.findChild<QAction*>("command32779")->trigger();
  const std::string written = d.dir.read("b.bin");
  QCOMPARE(written.size(), size_t(32768));
  // Column 0 now holds 6, 11, 21: stored with multiplier 1 as 4 x value.
  QCOMPARE(int(static_cast<unsigned char>(written[256])), 24);
  QCOMPARE(int(static_cast<unsigned char>(written[256 + 12])), 1);
  // Save As writes b.bin, but the window goes on naming a.bin.
  QCOMPARE(w.windowTitle(), title);
  // The dialog asked for ROM files, starting from "*.bin".
  QCOMPARE(d.ui.memory.dialogPatterns.back(), std::string("*.bin"));
  // The flag tells a save dialog from an open dialog, which the pattern alone would not.
  QVERIFY(d.ui.memory.dialogs.back().save);
}

// Any hook that ran would leave 1, 10 or 100 behind, so zero rules out all three.
void MenusTest::importWithoutARomTellsTheUserAndRunsNoHook() {
  Desktop d;
  KarveloWindow& w = d.start(kImportHooks);
  for (int command : {kMenuImportOld, kMenuImportNew, kMenuImportP06}) w.command(command);
  QCOMPARE(d.boxesWith(kNoRomForImport), 3);
  QCOMPARE(d.ui.memory.boxes.back().caption, std::string("Error"));
  QCOMPARE(d.ui.memory.boxes.back().icon, platform::Icon::Error);
  QCOMPARE(d.variable("imported"), 0.0);
}

void MenusTest::importWithARomRunsItsHook() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + kImportHooks);
  d.openTestRom();
  w.findChild<QAction*>("command32781")->trigger();
  // Exactly 10 means that the right hook ran, ran once, and no other hook ran with it.
  QCOMPARE(d.variable("imported"), 10.0);
  QCOMPARE(d.boxesWith(kNoRomForImport), 0);
}

// Exit has to ask about the document first and then tear the window down completely: timer
// stopped, surface released, document closed.
void MenusTest::exitClosesTheDocumentThenTheWindow() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  w.command(kMenuExit);
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
  QVERIFY(w.gone());
  QVERIFY(!w.isVisible());
  QVERIFY(!w.timerActive());
  QVERIFY(w.surface().isNull());
  QVERIFY(!documentOpen(*d.app));
  // The program's last Close finds nothing unsaved open and asks no more.
  d.finish();
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
}

void MenusTest::closingByTheFrameAsksOnceWhileTheWindowIsShown() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  bool shownWhenAsked = false;
  // The callback runs at the moment the box is shown, which is the one time the window's
  // visibility matters. Since the flag starts false, the test also fails if no box appears.
  d.ui.memory.onBox = [&](const platform::ShownBox&) { shownWhenAsked = w.isVisible(); };
  QVERIFY(w.close());
  QVERIFY(w.gone());
  QVERIFY(!w.timerActive());
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
  QVERIFY(shownWhenAsked);
  QVERIFY(!documentOpen(*d.app));
  d.finish();
  QCOMPARE(d.boxesWith(kSaveQuestion), 1);
}

void MenusTest::aboutBoxShowsTheVersionAndItsSecondButtonEndsTheLoop() {
  Desktop d;
  KarveloWindow& w = d.start();
  // "I agree" closes the box.
  QString version, disclaimer;
  // The handler is set up before the command because the command doesn't return until the box is
  // closed. The texts are copied out so they can be compared afterwards.
  whenModal([&](QWidget* modal) {
    auto* box = qobject_cast<AboutBox*>(modal);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("About"));
    version = box->findChild<QLabel*>("control1029")->text();
    disclaimer = box->findChild<QPlainTextEdit*>("control1027")->toPlainText();
    QVERIFY(box->findChild<QPlainTextEdit*>("control1027")->isReadOnly());
    box->findChild<QPushButton*>("control1")->click();
  });
  w.command(kMenuAbout);
  QCOMPARE(version, QString("1.7"));
  QVERIFY(!disclaimer.isEmpty());
  // The second button ends the program's loop without closing the box or the document.
  QCoreApplication::sendPostedEvents();  // no quit request left over from earlier windows
  bool quitPressed = false;
  // The box is opened from inside the loop started by exec() below, so that the second button has
  // a running program loop to end.
  QTimer::singleShot(0, [&] { w.command(kMenuAbout); });
  whenModal([&](QWidget* modal) {
    auto* box = qobject_cast<AboutBox*>(modal);
    QVERIFY(box);
    quitPressed = true;
    box->findChild<QPushButton*>("control3")->click();
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });  // guard: never hang
  // The result tells the two endings apart: 0 comes from the button's quit, 99 from the guard
  // timer.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(quitPressed);
  QVERIFY(!w.gone());
}

void MenusTest::ctrlZFromAnyWindowUndoesAndIsConsumed() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  view.selection[0][0] = 1;
  QTest::keyClick(&w, Qt::Key_PageUp);
  QCOMPARE(view.grid[0][0], 6.0f);
  // Ctrl+Z in an edit box of the panel: the history steps back, the box keeps its text.
  QLineEdit* addition = w.panel()->field(1002);
  addition->setFocus();
  QTest::keyClicks(addition, "5");
  const QString typed = addition->text();
  // A line edit has its own undo on Ctrl+Z, which would remove the typed "5". Unchanged text
  // therefore shows that the key never reached the box, while the grid going from 6 back to 1
  // shows that the map's undo took it.
  QTest::keyClick(addition, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(view.grid[0][0], 1.0f);
  QCOMPARE(addition->text(), typed);
  // Without Ctrl, Z is an ordinary key: it reaches the focused box.
  QTest::keyClick(addition, Qt::Key_Z);
  QCOMPARE(addition->text(), typed + "z");
  QCOMPARE(view.grid[0][0], 1.0f);
}

void MenusTest::keysForAModalBoxStayWithTheBox() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  view.selection[0][0] = 1;
  // The keys go to the box while it is open, and its button is clicked last so that the command
  // below can return.
  whenModal([&](QWidget* modal) {
    QTest::keyClick(modal, Qt::Key_PageUp);
    QTest::keyClick(modal, Qt::Key_Z, Qt::ControlModifier);
    modal->findChild<QPushButton*>("control1")->click();
  });
  w.command(kMenuAbout);
  QCOMPARE(view.grid[0][0], 1.0f);
  // The selection outlived the box, so the same key now adds 5 to the cell: 1 becomes 6.
  QTest::keyClick(&w, Qt::Key_PageUp);  // with the box gone the page has it again
  QCOMPARE(view.grid[0][0], 6.0f);
}
