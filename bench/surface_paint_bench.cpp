// Painting a 32 x 32 map in the "3D" view: the draw list alone, and through the Qt canvas into
// a 1024 x 768 offscreen image as a grid window paints (budget: 2 ms a paint).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "editor/map_selection.h"
#include "editor/surface_view.h"
#include "shell/app.h"

#ifdef KARVELO_BENCH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/ui_font.h"
#endif

namespace {

// Times painting a made-up 32 x 32 map as a surface and finding the cell under a point. fullMap
// builds an App by hand for each benchmark, and the paint goes to a canvas that only sums its
// arguments or, with KARVELO_BENCH_QT, to an image. These two constants size both the view's
// client area and that image, so the drawing and its target agree.
constexpr int kWidth = 1024, kHeight = 768;

// A full fuel map with hills, a selection block, the live point and the default camera.
std::unique_ptr<App> fullMap() {
  auto app = std::make_unique<App>();
  setUpMapViews(app->editor);
  MapView& view = app->views[kFuelLo];
  view.columns = kGridSize;
  view.rows = kGridSize;
  view.functions.columnLabel = nullptr;  // the labels read hooks; no scripts here
  view.functions.rowLabel = nullptr;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      // Stays between 100 and 748, since the waves add at most 200 either way and the slope at
      // most 8 * 31 = 248. In column 0 the sine is zero, so row 10 holds 300 + 80 = 380.
      view.grid[x][y] = static_cast<float>(300 + 200 * std::sin(x * 0.3) * std::cos(y * 0.2) + 8 * y);
      // Selects columns 4 to 9 and rows 6 to 11, 36 cells, which include the live cell (8, 9) set
      // below.
      view.selection[x][y] = x >= 4 && x < 10 && y >= 6 && y < 12;
    }
  view.liveX = 8;
  view.liveY = 9;
  view.liveXFraction = 100;
  view.liveYFraction = 40;
  // No window exists here to report its size, so the client area is filled in by hand.
  view.clientWidth = kWidth;
  view.clientHeight = kHeight;
  return app;
}

// Adds up parts of the arguments so that the drawing calls have a result the compiler must keep;
// the total itself means nothing.
class CountingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect& r, platform::Rgb c) override { sum += r.left + c.b; }
  void text(int x, int, std::string_view t, platform::Rgb) override { sum += x + t.size(); }
  void raisedEdge(const platform::Rect& r, unsigned s) override { sum += r.top + s; }
  void line(platform::Point a, platform::Point, const platform::Pen&) override { sum += a.x; }
  void polyline(const platform::Point*, int n, const platform::Pen&) override { sum += n; }
  // Reads the first point, so a polygon must have at least one.
  void fillPolygon(const platform::Point* p, int n, platform::Rgb c) override { sum += p[0].x + n + c.r; }
  long sum = 0;
};

void BM_SurfaceDrawList(benchmark::State& state) {
  auto app = fullMap();
  CountingCanvas canvas;
  for (auto _ : state) {
    paintSurface(app->editor, app->views[kFuelLo], canvas);
    benchmark::DoNotOptimize(canvas.sum);
  }
}
BENCHMARK(BM_SurfaceDrawList)->Unit(benchmark::kMicrosecond);

// Moves the point along x from 300 to 699 at y 400 and starts over after 400 rounds, so the time
// is an average over many positions. No paint comes before the picks.
void BM_SurfacePick(benchmark::State& state) {
  auto app = fullMap();
  int x = 0;
  for (auto _ : state) {
    const CellHit hit = surfaceCellAt(app->editor, app->views[kFuelLo], 300 + (x++ % 400), 400);
    benchmark::DoNotOptimize(hit.x);
  }
}
BENCHMARK(BM_SurfacePick)->Unit(benchmark::kMicrosecond);

#ifdef KARVELO_BENCH_QT
QGuiApplication& toolkit() {
  // Set before the application is constructed, when Qt reads it; a platform already chosen in the
  // environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static because the application goes on referring to them, and because both runs of the
  // benchmark share the one application.
  static int argc = 1;
  static char name[] = "bench_surface_paint";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

void BM_SurfacePaintIntoImage(benchmark::State& state) {
  toolkit();
  auto app = fullMap();
  // With the reference wireframe, as while comparing.
  app->reference.loaded = state.range(0) != 0;
  // Filled in both runs, so that only the loaded flag differs between them. Each value is nine
  // tenths of the map's: 380 becomes 342.
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) app->reference.grids[kFuelLo][x][y] = app->views[kFuelLo].grid[x][y] * 0.9f;
  const QFont font = platform::makeUiFont();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  platform::QtCanvas canvas;
  for (auto _ : state) {
    // Made anew in each round and destroyed at its end, after canvas.end(), so each round includes
    // the painter's set-up and finish.
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    canvas.begin(painter, font);
    paintSurface(app->editor, app->views[kFuelLo], canvas);
    canvas.end();
  }
  benchmark::DoNotOptimize(image.constBits());
}
// Argument 0 paints without the reference and 1 with it, so the difference is the cost of the
// wireframe.
BENCHMARK(BM_SurfacePaintIntoImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
