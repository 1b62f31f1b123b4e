// High-DPI tests.
#include "high_dpi_test.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QTest>

#include "desktop_fixture.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"
#include "user_input.h"

namespace {

// The 2 x 2 blocks of device pixels in `area` (logical pixels) that are not one colour: none
// when a picture was drawn at one pixel per logical pixel and doubled.
int mixedBlocks(const QPixmap& picture, const QRect& area) {
  const QImage image = picture.toImage();
  const int ratio = qRound(picture.devicePixelRatio());
  int mixed = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb first = image.pixel(x * ratio, y * ratio);
      bool same = true;
      for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx) same = same && image.pixel(x * ratio + dx, y * ratio + dy) == first;
      mixed += !same;
    }
  return mixed;
}

}  // namespace

void HighDpiTest::gridTextIsDrawnAtTheScreensPixels() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  GridWindow* grid = w.grid(kFuelLo);
  QCOMPARE(grid->devicePixelRatioF(), 2.0);
  const QPixmap picture = grid->grab();
  QCOMPARE(picture.devicePixelRatio(), 2.0);
  QCOMPARE(picture.width(), 2 * grid->width());
  // The text of cell [0][0] and of a row header.
  QVERIFY(mixedBlocks(picture, QRect(60, 40, 60, 20)) > 10);
  QVERIFY(mixedBlocks(picture, QRect(0, 40, 60, 20)) > 10);
}

void HighDpiTest::plotAndGraphPanelsAreDrawnAtTheScreensPixels() {
  Desktop d;
  d.dir.write("settings.ini",
              "[Text Parameters]\nTextPosX=2\nTextWidth=6\nTextHeight=12\nTextSpacing=6\n"
              "[Input0]\nName=RPM\nMinVal=0\nMaxVal=8000\ngraph_r=255\n"
              "[Graph0]\nGraphWidth=300\nGraphHeight=100\nGraphPosX=10\nGraphPosY=10\n"
              "GraphLineSpacing=4\nGraphBackgroundR=10\nGraphBackgroundG=20\nGraphBackgroundB=30\n"
              "GraphForegroundR=200\nGraphForegroundG=200\nGraphForegroundB=200\nGraphInput0=1\n");
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  QTabBar* modes = w.panel()->viewModeStrip();
  user::clickAt(modes, modes->tabRect(1).center());
  QCOMPARE(d.app->views[kFuelLo].viewMode, 1);
  GridWindow* grid = w.grid(kFuelLo);
  QVERIFY(mixedBlocks(grid->grab(), QRect(0, 0, grid->width(), grid->clientHeight())) > 50);
  user::clickAt(w.tabStrip(), w.tabStrip()->tabRect(kTabDatalogging).center());
  auto* page = static_cast<QWidget*>(pageWindow(*d.app, kTabDatalogging));
  // The value labels and the name of the panel's label column.
  QVERIFY(mixedBlocks(page->grab(), QRect(10, 10, 36, 100)) > 10);
}
