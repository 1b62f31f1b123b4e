// A panel file with any bytes at all over configured panels: loading, committing, painting
// and saving again never crash, never loop without end, and keep coordinates bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "livedata/graph_overlay.h"
#include "livedata/panel_file.h"
#include "livedata/settings_file.h"
#include "checking_canvas.h"

namespace {

constexpr char kSettings[] =
    "[Text Parameters]\nTextPosX=3\nTextWidth=6\nTextHeight=12\nTextSpacing=5\n"
    "[Input0]\nMaxVal=100\n[Input1]\nMinVal=-50\nMaxVal=50\n[Input2]\nMaxVal=0\n"
    "[Graph0]\nGraphWidth=400\nGraphHeight=120\nGraphLineSpacing=6\nGraphInput0=1\nGraphInput1=1\n"
    "[Graph1]\nGraphWidth=300\nGraphHeight=80\nGraphPosY=130\nGraphLineSpacing=4\nGraphInput1=1\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static GraphOverlay* configured = [] {
    auto* o = new GraphOverlay();
    SettingsFile settings;
    settings.loadText(kSettings, sizeof kSettings - 1);
    configureOverlay(*o, settings);
    return o;
  }();
  auto overlay = std::make_unique<GraphOverlay>();
  std::memcpy(static_cast<void*>(overlay.get()), configured, sizeof(GraphOverlay));

  std::vector<std::uint8_t> bytes(data, data + size);
  loadPanelBytes(*overlay, bytes.data(), bytes.size());
  // What the file does not reach keeps its value; what it reaches reads back as written.
  if (size >= 4 && overlay->rowCount != static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                                                  static_cast<std::uint32_t>(data[3]) << 24))
    __builtin_trap();
  if (size < 8 + kPanelRecordSize && size >= 8 + 12 && overlay->panels[1].width != 300) __builtin_trap();
  // Drawing objects stay the running panels'.
  if (!(overlay->panels[0].pen == configured->panels[0].pen) || !overlay->panels[0].prepared)
    __builtin_trap();

  appendRow(*overlay);
  CheckingCanvas canvas;
  drawPanels(*overlay, canvas);
  panelsArea(*overlay);
  return 0;
}
