// Painting a 32 x 32 map with its headers: the draw list alone, and through the Qt canvas into
// an offscreen image as a grid window paints (budget: 0.8 ms a paint).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "editor/grid_paint.h"
#include "shell/app.h"

#ifdef KARVELO_BENCH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/ui_font.h"
#endif

namespace {

// A full map with a selection block and the live point inside it.
std::unique_ptr<App> fullMap() {
  auto app = std::make_unique<App>();
  setUpMapViews(app->editor);
  MapView& view = app->views[kFuelLo];
  view.columns = kGridSize;
  view.rows = kGridSize;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      view.grid[x][y] = 20.0f * x + 7.5f * y;
      view.selection[x][y] = x >= 4 && x < 10 && y >= 6 && y < 12;
    }
  view.liveX = 8;
  view.liveShown = true;
  view.liveY = 9;
  view.liveXFraction = 100;
  view.liveYFraction = 40;
  return app;
}

// Counts operations and touches their data, so the draw list is not optimised away.
class CountingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect& r, platform::Rgb c) override { sum += r.left + c.b; }
  void text(int x, int, std::string_view t, platform::Rgb) override { sum += x + t.size(); }
  void raisedEdge(const platform::Rect& r, unsigned s) override { sum += r.top + s; }
  void line(platform::Point a, platform::Point, const platform::Pen&) override { sum += a.x; }
  void polyline(const platform::Point*, int n, const platform::Pen&) override { sum += n; }
  long sum = 0;
};

void BM_GridDrawList(benchmark::State& state) {
  auto app = fullMap();
  BrushCache brushes;
  CountingCanvas canvas;
  for (auto _ : state) {
    paintGrid(app->editor, app->views[kFuelLo], brushes, canvas);
    benchmark::DoNotOptimize(canvas.sum);
  }
}
BENCHMARK(BM_GridDrawList)->Unit(benchmark::kMicrosecond);

#ifdef KARVELO_BENCH_QT
QGuiApplication& toolkit() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "bench_grid_paint";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

void BM_GridPaintIntoImage(benchmark::State& state) {
  toolkit();
  auto app = fullMap();
  BrushCache brushes;
  const QFont font = platform::makeUiFont();
  QImage image(60 + 60 * kGridSize, 40 + 20 * kGridSize, QImage::Format_RGB32);
  platform::QtCanvas canvas;
  for (auto _ : state) {
    QPainter painter(&image);
    canvas.begin(painter, font);
    paintGrid(app->editor, app->views[kFuelLo], brushes, canvas);
    canvas.end();
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_GridPaintIntoImage)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
