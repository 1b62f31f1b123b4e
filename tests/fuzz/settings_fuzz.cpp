// Any settings.ini at all: configuring the overlay, committing rows and painting the panels
// never crash, never loop without end, and hand the painter only bounded coordinates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "livedata/graph_overlay.h"
#include "livedata/settings_file.h"

namespace {

class CheckingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect& r, platform::Rgb) override { rect(r); }
  void text(int x, int y, std::string_view, platform::Rgb) override { point({x, y}); }
  void raisedEdge(const platform::Rect& r, unsigned) override { rect(r); }
  void line(platform::Point a, platform::Point b, const platform::Pen&) override {
    point(a);
    point(b);
  }
  void polyline(const platform::Point* p, int count, const platform::Pen&) override {
    if (count < 2 || count > kGraphHistoryLength + 1) __builtin_trap();
    for (int i = 0; i < count; ++i) point(p[i]);
  }
  void setClip(const platform::Rect& r) override { rect(r); }

 private:
  void point(platform::Point p) {
    if (std::abs(p.x) > (1 << 20) || std::abs(p.y) > (1 << 20)) __builtin_trap();
    if (++ops > 200000) __builtin_trap();  // a paint has a bound
  }
  void rect(const platform::Rect& r) {
    point({r.left, r.top});
    point({r.right, r.bottom});
  }
  long ops = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<char> text(data, data + size);  // no terminator: reads past the end are caught
  SettingsFile settings;
  settings.loadText(text.data(), text.size());
  auto overlay = std::make_unique<GraphOverlay>();
  configureOverlay(*overlay, settings);
  if (overlay->inputCount < 0 || overlay->inputCount > kGraphInputCount) __builtin_trap();
  if (overlay->panelCount < 0 || overlay->panelCount > kGraphPanelCount) __builtin_trap();
  for (int i = 0; i < 3; ++i) {
    setInputValue(*overlay, i, static_cast<float>(size) * (i - 1));
    appendRow(*overlay);
  }
  setScrollOffset(*overlay, size > 0 ? static_cast<std::int32_t>(data[0]) * 10 - 1000 : 0);
  CheckingCanvas canvas;
  drawPanels(*overlay, canvas);
  panelsArea(*overlay);
  return 0;
}
