// Any settings.ini at all: configuring the overlay, committing rows and painting the panels
// never crash, never loop without end, and hand the painter only bounded coordinates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "livedata/graph_overlay.h"
#include "livedata/settings_file.h"
#include "checking_canvas.h"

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
