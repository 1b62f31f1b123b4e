// Compare and 3D window tests.
#include "compare_surface_test.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "desktop_fixture.h"
#include "editor/map_selection.h"
#include "editor/reference_rom.h"
#include "editor/surface_view.h"
#include "shell/menu_commands.h"
#include "shell/qt/grid_window.h"
#include "shell/qt/table_tools_panel.h"
#include "user_input.h"

namespace {

QPoint centreOf(int x, int y) { return QPoint(60 + 60 * x + 30, 40 + 20 * y + 10); }

// The window point of cell [c][r]'s centre in the 3D view of `view`.
QPoint surfacePoint(GridWindow* grid, App& app, const MapView& view, int c, int r) {
  SurfaceProjection projection;
  if (!surfaceProjectionOf(view, surfaceCameraOf(app.editor, view), projection)) return {};
  const SurfacePoint p = projection.project(c, r, view.grid[c][r]);
  return user::windowPoint(grid, QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
}

void moveTo(QWidget* top, QPoint at) {
  QTest::mouseMove(top->windowHandle(), at);
  QApplication::processEvents();
}

}  // namespace

void CompareSurfaceTest::comparingMarksCellsAndTheStatusFollowsThePointer() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  // The reference: cell [1][1] of Fuel Lo holds 20 where the document holds 12.
  std::string reference = d.dir.read("test.bin");
  reference[256 + 4 + 1] = 20;
  d.dir.write("ref.bin", reference);
  d.ui.memory.queueFile((d.dir.path() / "ref.bin").string());
  w.findChild<QAction*>(QStringLiteral("command%1").arg(kMenuCompareWith))->trigger();
  QApplication::processEvents();
  QVERIFY(comparing(d.app->reference));

  GridWindow* grid = w.grid(kFuelLo);
  auto* status = w.findChild<QLabel*>("statusCell");
  QVERIFY(status);
  moveTo(&w, user::windowPoint(grid, centreOf(1, 1)));
  // The comparison's figures follow the cell's own part.
  QVERIFY2(status->text().startsWith("Cell 1, 1 at "), qPrintable(status->text()));
  QVERIFY2(status->text().endsWith(" | reference 20.00, difference -8.00 (-40.00%)"), qPrintable(status->text()));
  moveTo(&w, user::windowPoint(grid, centreOf(2, 1)));
  QVERIFY2(status->text().endsWith(" | reference 13.00, difference +0.00 (+0.00%)"), qPrintable(status->text()));

  // The changed cell carries the mark's frame, the others do not.
  QImage picture = grid->grab().toImage();
  const QColor mark(kChangedMark.r, kChangedMark.g, kChangedMark.b);
  QCOMPARE(picture.pixelColor(60 + 60 + 30, 40 + 20 + 0), mark);
  QVERIFY(picture.pixelColor(60 + 120 + 30, 40 + 20 + 0) != mark);

  // "Show difference": the changed cell is blue (below the reference), the rest white.
  QAction* difference = w.findChild<QAction*>(QStringLiteral("command%1").arg(kMenuShowDifference));
  difference->trigger();
  QApplication::processEvents();
  QVERIFY(difference->isChecked());
  picture = grid->grab().toImage();
  QCOMPARE(picture.pixelColor(60 + 60 + 5, 40 + 20 + 10), QColor(0, 0, 255));
  QCOMPARE(picture.pixelColor(60 + 120 + 5, 40 + 20 + 10), QColor(255, 255, 255));

  // A click on the cell and the copy from the reference; Close then ends the comparison.
  user::clickAt(grid, centreOf(1, 1));
  w.findChild<QAction*>(QStringLiteral("command%1").arg(kMenuCopyFromReference))->trigger();
  QCOMPARE(d.app->views[kFuelLo].grid[1][1], 20.0f);
  d.ui.memory.queueAnswer(platform::Answer::No);
  w.command(kMenuClose);
  QVERIFY(!comparing(d.app->reference));
  QVERIFY(!difference->isChecked());
}

void CompareSurfaceTest::surfaceModeFromTheStripClicksDragsWheelsAndResets() {
  Desktop d;
  KarveloWindow& w = d.start(kTestMaps);
  d.openTestRom();
  QTabBar* strip = w.panel()->viewModeStrip();
  QCOMPARE(strip->count(), 5);
  QCOMPARE(strip->tabText(4), QString("3D"));
  user::clickAt(strip, strip->tabRect(4).center());
  QCOMPARE(d.app->views[kFuelLo].viewMode, static_cast<int>(kMode3D));

  GridWindow* grid = w.grid(kFuelLo);
  MapView& view = d.app->views[kFuelLo];
  SurfaceCamera& camera = surfaceCameraOf(d.app->editor, view);
  // The surface is painted: the cell colours are there, the page's face is not all there is.
  const QImage picture = grid->grab().toImage();
  int coloured = 0;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) {
      const QColor c = picture.pixelColor(x, y);
      coloured += c.blue() > c.red() + 40;  // the low values' blue, shaded
    }
  QVERIFY(coloured > 50);

  // A click selects the cell under it, Ctrl adds one.
  user::click(&w, surfacePoint(grid, *d.app, view, 2, 1));
  QVERIFY(view.selection[2][1] != 0);
  user::click(&w, surfacePoint(grid, *d.app, view, 0, 2), Qt::ControlModifier);
  QVERIFY(view.selection[2][1] != 0 && view.selection[0][2] != 0);
  const SelectionBox box = selectionBox(view);
  QCOMPARE(box.xmin, 0);
  QCOMPARE(box.xmax, 2);

  // Keypad + works on the selection as in the grid.
  const float before = view.grid[2][1];
  user::key(&w, Qt::Key_Plus, Qt::KeypadModifier);
  QCOMPARE(view.grid[2][1], before + 0.25f);

  // A drag rotates: 40 pixels right, 20 down.
  const QPoint from = user::windowPoint(grid, QPoint(100, 100));
  user::drag(&w, from, from + QPoint(40, 20));
  QCOMPARE(camera.yaw, kSurfaceDefaultYaw + 20);
  QCOMPARE(camera.pitch, kSurfaceDefaultPitch + 10);
  QVERIFY(view.selection[2][1] != 0);  // a drag selects nothing

  // The wheel zooms; a double-click puts the camera back.
  user::wheel(&w, from, 1);
  QCOMPARE(camera.zoom, 1.15f);
  QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
  QApplication::processEvents();
  QCOMPARE(camera.yaw, kSurfaceDefaultYaw);
  QCOMPARE(camera.pitch, kSurfaceDefaultPitch);
  QCOMPARE(camera.zoom, 1.0f);
}
