// Grid window tests.
#include "grid_test.h"

#include <QBackingStore>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QApplication>
#include <QTest>

#include "desktop_fixture.h"
#include "shell/qt/grid_window.h"
#include "user_input.h"

namespace {

QPoint centreOf(int x, int y) { return QPoint(60 + 60 * x + 30, 40 + 20 * y + 10); }

int selectedCount(const MapView& view) {
  int n = 0;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) n += view.selection[x][y] != 0;
  return n;
}

// A drag between two points of the grid, given to the main window where they lie.
void drag(QWidget* grid, QPoint from, QPoint to, Qt::KeyboardModifiers mods) {
  user::drag(grid->window(), user::windowPoint(grid, from), user::windowPoint(grid, to), mods);
}

}  // namespace

void GridTest::clickAndCtrlClickSelectOneCell() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  GridWindow* grid = w.grid(kFuelLo);
  MapView& view = d.app->views[kFuelLo];
  for (int repeat = 0; repeat < 2; ++repeat) {  // also when it is selected already
    user::clickAt(grid, centreOf(2, 1), Qt::NoModifier);
    QCOMPARE(selectedCount(view), 1);
    QVERIFY(view.selection[2][1] != 0);
  }
  user::clickAt(grid, centreOf(2, 1), Qt::ControlModifier);
  QCOMPARE(selectedCount(view), 0);
  user::clickAt(grid, centreOf(1, 2), Qt::ControlModifier);
  QCOMPARE(selectedCount(view), 1);
  QVERIFY(view.selection[1][2] != 0);
  QCOMPARE(view.dragAnchorX, -1);
}

void GridTest::dragSelectsTheRectangleAndCtrlDragToggles() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  GridWindow* grid = w.grid(kFuelLo);
  MapView& view = d.app->views[kFuelLo];
  view.selection[0][0] = 1;
  drag(grid, centreOf(1, 1), centreOf(3, 2), Qt::NoModifier);
  QCOMPARE(selectedCount(view), 6);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y) QVERIFY(view.selection[x][y] != 0);
  // With Ctrl the rectangle [2..3][0..1] toggles against what is there.
  drag(grid, centreOf(2, 0), centreOf(3, 1), Qt::ControlModifier);
  QVERIFY(view.selection[2][0] && view.selection[3][0]);
  QVERIFY(!view.selection[2][1] && !view.selection[3][1]);
  QVERIFY(view.selection[1][1] && view.selection[2][2]);
  QCOMPARE(selectedCount(view), 6);
  // Leaving the grid to the left and upward reaches column 0 and row 0.
  drag(grid, centreOf(1, 1), QPoint(5, 5), Qt::NoModifier);
  QVERIFY(view.selection[0][0] && view.selection[1][1] && view.selection[0][1]);
  QCOMPARE(selectedCount(view), 4);
}

void GridTest::keysChangeTheSelectedCells() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  view.selection[1][0] = 1;  // value 2
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    float expected;
  } cases[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, 2.25f},  {Qt::Key_Minus, Qt::KeypadModifier, 2.0f},
      {Qt::Key_PageUp, Qt::NoModifier, 7.0f},     {Qt::Key_PageDown, Qt::NoModifier, 2.0f},
      // The main keyboard's + and - do what the keypad's do.
      {Qt::Key_Plus, Qt::NoModifier, 2.25f},      {Qt::Key_Minus, Qt::NoModifier, 2.0f},
  };
  for (const Case& c : cases) {
    QTest::keyClick(&w, c.key, c.mods);
    QCOMPARE(view.grid[1][0], c.expected);
  }
  QCOMPARE(view.grid[0][0], 1.0f);
  // Keys go to the current page only: on a script page they change no map.
  w.tabStrip()->setCurrentIndex(4);
  QTest::keyClick(&w, Qt::Key_PageUp);
  QCOMPARE(view.grid[1][0], 2.0f);
}

void GridTest::copyAndPasteGoThroughTheSystemClipboard() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  drag(w.grid(kFuelLo), centreOf(0, 0), centreOf(1, 1), Qt::NoModifier);
  QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("1 2\r\n11 12\r\n"));
  QGuiApplication::clipboard()->setText("7 8\r\n9 10.5");
  QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(view.grid[0][0], 7.0f);
  QCOMPARE(view.grid[1][0], 8.0f);
  QCOMPARE(view.grid[0][1], 9.0f);
  QCOMPARE(view.grid[1][1], 10.5f);
  // C and V without Ctrl do nothing to the map or the clipboard.
  QTest::keyClick(&w, Qt::Key_C);
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("7 8\r\n9 10.5"));
}

void GridTest::scrollBarRangeAndSteps() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  GridWindow* grid = w.grid(kFuelLo);
  MapView& view = d.app->views[kFuelLo];
  QScrollBar* bar = grid->scrollBar();
  QCOMPARE(bar->maximum(), 0);  // 4 columns fit
  {
    view.columns = 20;  // 1260 pixels of content
    grid->resize(700, grid->height());
  }
  QCOMPARE(view.clientWidth, 700);
  QCOMPARE(bar->pageStep(), 700);
  QCOMPARE(bar->maximum(), 1260 - 700 + 1);
  struct Step {
    QAbstractSlider::SliderAction action;
    int position;
  } steps[] = {
      {QAbstractSlider::SliderSingleStepAdd, 1}, {QAbstractSlider::SliderPageStepAdd, 3},
      {QAbstractSlider::SliderPageStepAdd, 5},   {QAbstractSlider::SliderToMaximum, 5},
      {QAbstractSlider::SliderSingleStepSub, 4},
      {QAbstractSlider::SliderPageStepSub, 2},   {QAbstractSlider::SliderToMinimum, 0},
      {QAbstractSlider::SliderPageStepSub, 0},
  };
  for (const Step& s : steps) {
    bar->triggerAction(s.action);
    QCOMPARE(bar->value(), s.position);
    QCOMPARE(view.scrollX, -s.position);
  }
  // Dragging the thumb goes where it is dragged.
  bar->setSliderDown(true);
  bar->setSliderPosition(300);
  bar->setSliderDown(false);
  QCOMPARE(view.scrollX, -300);
  // The mouse works in grid pixels: a click lands on the cell under the pointer.
  user::clickAt(grid, centreOf(6, 1) - QPoint(300, 0), Qt::NoModifier);
  QVERIFY(view.selection[6][1] != 0);
  // When the content fits again the view scrolls back to 0.
  view.columns = 4;
  grid->resize(701, grid->height());
  QCOMPARE(view.scrollX, 0);
}

void GridTest::paintsTheMapIntoItsWindow() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  view.selection[1][1] = 1;
  const QImage image = w.grid(kFuelLo)->grab().toImage();
  // A selected cell is blue, an unselected one has its gradient colour; pixel inside a cell
  // away from its text.
  QCOMPARE(QColor(image.pixel(60 + 60 * 1 + 3, 40 + 20 * 1 + 3)), QColor(0, 0, 192));
  const platform::Rgb c = colourOf(view, view.grid[3][2], kModeGrid);
  QCOMPARE(QColor(image.pixel(60 + 60 * 3 + 3, 40 + 20 * 2 + 3)), QColor(c.r, c.g, c.b));
  // The headers have the button face.
  QCOMPARE(QColor(image.pixel(5, 25)), QColor(240, 240, 240));
}

void GridTest::theScreenShowsWhatTheGridGrabsInEveryMode() {
  // The cells go straight into the window's backing store, the plot and the surface through
  // the window's own image: either way the screen shows the picture the window gives when
  // grabbed, selection, live point, focus frame and scrolled columns included.
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + "num getlofuelx() { return 20; }\n");
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  view.selection[1][1] = view.selection[2][1] = 1;
  view.liveShown = true;
  view.liveX = 1;
  view.liveY = 0;
  view.liveXFraction = 90;
  view.liveYFraction = 200;
  view.currentX = 2;
  view.currentY = 2;
  w.resize(700, 400);
  QApplication::processEvents();
  GridWindow* grid = w.grid(kFuelLo);
  const QRect place(grid->mapTo(&w, QPoint(0, 0)), grid->size());
  struct Case {
    std::int32_t mode;
    int scrollX;
  } cases[] = {{kModeGrid, 0}, {kModeGrid, -37}, {kModeLambdaLog, 0}, {kModeDutyCycle, -60}, {kMode2D, 0}, {kMode3D, 0}};
  for (const Case& c : cases) {
    view.viewMode = c.mode;
    view.scrollX = c.scrollX;
    grid->repaint();
    const QImage screen = static_cast<QImage*>(w.backingStore()->paintDevice())->copy(place).convertToFormat(QImage::Format_RGB32);
    if (c.mode != kMode2D && c.mode != kMode3D) QCOMPARE(grid->keptImageBytes(), qsizetype(0));
    const QImage grabbed = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), grabbed.size());
    QVERIFY2(screen == grabbed, qPrintable(QString("mode %1, scrolled %2").arg(c.mode).arg(c.scrollX)));
  }
  QVERIFY(grid->keptImageBytes() > 0);  // the surface's picture
}

namespace {

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

void GridTest::mainWindowRepaintReachesTheGrids() {
  // "refresh" and the panel's commands repaint the main window: the grid in it follows.
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  QApplication::processEvents();
  PaintCounter counter;
  w.grid(kFuelLo)->installEventFilter(&counter);
  d.app->window->repaintMain(false);
  QApplication::processEvents();
  QVERIFY(counter.paints > 0);
}

void GridTest::aShortWindowReachesEveryRowByWheelAndBar() {
  Desktop d;
  KarveloWindow& w = d.start(std::string(kTestMaps) + "num getlofuely() { return 16; }\n");
  d.openTestRom();
  MapView& view = d.app->views[kFuelLo];
  QCOMPARE(view.rows, 16);  // 360 pixels of grid
  w.resize(400, 300);
  QApplication::processEvents();
  GridWindow* grid = w.grid(kFuelLo);
  QVERIFY(grid->clientHeight() < 360);
  // The wheel scrolls three rows a notch, and no further than the last row.
  user::wheel(&w, user::windowPoint(grid, QPoint(100, 50)), -1);
  QCOMPARE(view.scrollY, -60);
  user::wheel(&w, user::windowPoint(grid, QPoint(100, 50)), -20);
  QCOMPARE(view.scrollY, grid->clientHeight() - 360);
  // The bottom row now lies in the window, and a click there selects it.
  user::click(&w, user::windowPoint(grid, QPoint(90, grid->clientHeight() - 10)));
  QVERIFY(view.selection[0][15] != 0);
  // The vertical bar sits at the right edge; its top arrow takes the rows back up.
  const QPoint top = user::windowPoint(grid, QPoint(grid->clientWidth() + 5, 5));
  for (int i = 0; i < 30; ++i) user::click(&w, top);
  QVERIFY(view.scrollY > grid->clientHeight() - 360);
  user::wheel(&w, user::windowPoint(grid, QPoint(100, 50)), 20);
  QCOMPARE(view.scrollY, 0);
  // Tall enough again: no bar, and the grid at the top.
  user::wheel(&w, user::windowPoint(grid, QPoint(100, 50)), -1);
  w.resize(1000, 700);
  QApplication::processEvents();
  QCOMPARE(view.scrollY, 0);
  QCOMPARE(grid->clientWidth(), grid->width());
}

void GridTest::dataloggingPagePaintsTheGraphPanels() {
  Desktop d;
  d.dir.write("settings.ini",
              "[Text Parameters]\nTextPosX=2\nTextWidth=6\nTextHeight=12\nTextSpacing=6\n"
              "[Input0]\nName=RPM\nMinVal=0\nMaxVal=8000\ngraph_r=255\n"
              "[Graph0]\nGraphWidth=200\nGraphHeight=100\nGraphPosX=10\nGraphPosY=10\n"
              "GraphLineSpacing=4\nGraphBackgroundR=10\nGraphBackgroundG=20\nGraphBackgroundB=30\n"
              "GraphForegroundR=200\nGraphForegroundG=200\nGraphForegroundB=200\nGraphInput0=1\n");
  KarveloWindow& w = d.start();
  w.tabStrip()->setCurrentIndex(8);
  auto* page = static_cast<QWidget*>(pageWindow(*d.app, 8));
  QVERIFY(page && page->isVisible());
  const QImage image = page->grab().toImage();
  QCOMPARE(QColor(image.pixel(150, 22)), QColor(10, 20, 30));
  QCOMPARE(QColor(image.pixel(150, 150)), QColor(240, 240, 240));  // the page outside the panel
}

void GridTest::dataloggingPanelsShowAnywhereOnALargePage() {
  // The work surface bounds a panel's size, not its place: a panel right of x = 1024 and one
  // reaching below y = 768 show whole on a page that large.
  Desktop d;
  auto panel = [](int n, int x, int y, int width, int height, int blue) {
    return QStringLiteral("[Graph%1]\nGraphWidth=%2\nGraphHeight=%3\nGraphPosX=%4\nGraphPosY=%5\n"
                          "GraphLineSpacing=4\nGraphBackgroundR=10\nGraphBackgroundG=20\n"
                          "GraphBackgroundB=%6\n")
        .arg(n).arg(width).arg(height).arg(x).arg(y).arg(blue);
  };
  d.dir.write("settings.ini", ("[Input0]\nName=RPM\nMinVal=0\nMaxVal=8000\n" +
                               panel(0, 1100, 20, 150, 100, 31) + panel(1, 20, 700, 300, 200, 32))
                                  .toStdString());
  KarveloWindow& w = d.start();
  w.resize(1400, 1100);
  QApplication::processEvents();
  user::clickAt(w.tabStrip(), w.tabStrip()->tabRect(kTabDatalogging).center());
  auto* page = static_cast<QWidget*>(pageWindow(*d.app, kTabDatalogging));
  QVERIFY(page->width() > 1300 && page->height() > 900);
  const QImage image = page->grab().toImage();
  QCOMPARE(QColor(image.pixel(1240, 30)), QColor(10, 20, 31));
  QCOMPARE(QColor(image.pixel(1105, 115)), QColor(10, 20, 31));
  QCOMPARE(QColor(image.pixel(300, 780)), QColor(10, 20, 32));
  QCOMPARE(QColor(image.pixel(30, 895)), QColor(10, 20, 32));
  QCOMPARE(QColor(image.pixel(30, 905)), QColor(240, 240, 240));
}
