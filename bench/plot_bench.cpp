// Painting a 2D plot of 32 columns x 22 rows: the draw list alone, recorded, and (with the Qt
// layer built) onto a 1024 x 768 offscreen image. Budget: 0.4 ms per plot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "editor/plot_paint.h"
#include "platform/memory/recording_canvas.h"
#include "shell/app.h"

#ifdef KARVELO_BENCH_QT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/ui_font.h"
#endif

namespace {

// Times paintPlot on a made-up 32 x 22 view through a canvas that counts, one that records and,
// with KARVELO_BENCH_QT, one that draws into an image. Each benchmark gets its own App from
// plotApp, which installs the two label functions so that no script has to supply labels. Both
// functions format into the one buffer in editor.mapLabels and return it, so a label lasts only
// until the next is made. A negative row index asks for the axis title instead of a number.
const char* rowLabel(EditorContext& editor, int index) {
  if (index < 0) return "RPM";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%d", 500 + 350 * index);
  return editor.mapLabels.text;
}

// Overwrites the same buffer as rowLabel and also sets the flag that goes with the text: index 9
// gives "6.75" with flag 0, index 10 gives "7.50" with flag 1.
const char* columnLabel(EditorContext& editor, int index) {
  editor.mapLabels.boostLabelFlag = index >= 10 ? 1 : 0;
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "%2.2f", index * 0.75);
  return editor.mapLabels.text;
}

// A full-sized ignition view with a rising map and a few selected points.
std::unique_ptr<App> plotApp() {
  auto app = std::make_unique<App>();
  MapView& view = app->views[kIgnLo];
  view.table = kIgnLo;
  view.functions.rowLabel = rowLabel;
  view.functions.columnLabel = columnLabel;
  view.lowerLimit = -6;
  view.upperLimit = 55;
  view.columns = 32;
  view.rows = 22;
  view.clientWidth = 1024;
  view.clientHeight = 768;
  view.viewMode = kMode2D;
  // The values stay inside the limits set above: the lowest is 10 - 0.5 * 31 = -5.5 at column 31,
  // row 0, and the highest 10 + 0.9 * 21 = 28.9 at column 0, row 21.
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 22; ++r) view.grid[c][r] = 10 + 0.9f * r - 0.5f * c;
  // Marks seven cells. The remainder keeps the row below 22: column 25 selects row 3 and column 30
  // row 8.
  for (int c = 0; c < 32; c += 5) view.selection[c][c % 22] = 1;
  return app;
}

// Counts operations and keeps nothing: the cost of the plot's own arithmetic and formatting.
class CountingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect&, platform::Rgb) override { ++ops; }
  void text(int, int, std::string_view, platform::Rgb) override { ++ops; }
  void raisedEdge(const platform::Rect&, unsigned) override { ++ops; }
  void line(platform::Point, platform::Point, const platform::Pen&) override { ++ops; }
  // A polyline counts as one operation however many points it has.
  void polyline(const platform::Point*, int, const platform::Pen&) override { ++ops; }
  long ops = 0;
};

void BM_PlotDrawList(benchmark::State& state) {
  auto app = plotApp();
  CountingCanvas canvas;
  for (auto _ : state) {
    paintPlot(app->editor, app->views[kIgnLo], canvas);
    benchmark::DoNotOptimize(canvas.ops);
  }
  // The count runs on over all rounds, so dividing by the iterations gives the operations of one
  // plot.
  state.counters["ops/plot"] = static_cast<double>(canvas.ops) / state.iterations();
}
BENCHMARK(BM_PlotDrawList)->Unit(benchmark::kMicrosecond);

void BM_PlotRecorded(benchmark::State& state) {
  auto app = plotApp();
  platform::RecordingCanvas canvas;
  for (auto _ : state) {
    // Without this the list would grow with each round and the timing would include ever more
    // storage.
    canvas.ops.clear();
    paintPlot(app->editor, app->views[kIgnLo], canvas);
    benchmark::DoNotOptimize(canvas.ops.data());
  }
}
BENCHMARK(BM_PlotRecorded)->Unit(benchmark::kMicrosecond);

#ifdef KARVELO_BENCH_QT
void BM_PlotOnQtImage(benchmark::State& state) {
  // Has to come before the application is constructed, which is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps referring to argc and argv, so they must live as long as it does. The
  // statics also keep a single application when the library calls this function again.
  static int argc = 1;
  static char name[] = "bench_plot_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication qt(argc, argv);  // fonts need the application
  auto app = plotApp();
  QImage image(1024, 768, QImage::Format_RGB32);
  const QFont font = platform::makeUiFont();
  platform::QtCanvas canvas;
  for (auto _ : state) {
    image.fill(QColor(240, 240, 240));  // the window's erase
    QPainter painter(&image);
    canvas.begin(painter, font);
    paintPlot(app->editor, app->views[kIgnLo], canvas);
    // The canvas lets go of the painter before the painter ends, and the painter ends before the
    // image is read.
    canvas.end();
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PlotOnQtImage)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
