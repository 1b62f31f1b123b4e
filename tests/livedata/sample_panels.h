// Two panels over two inputs with three rows logged and the view scrolled by 2, as the panel
// file's tests start.
#pragma once

#include "livedata/graph_overlay.h"
#include "support/temp_dir.h"

inline void loadSamplePanels(const TempDir& dir, GraphOverlay& overlay) {
  dir.write("settings.ini",
            "[Input0]\nMaxVal=100\n[Input1]\nMaxVal=100\n"
            "[Graph0]\nGraphWidth=300\nGraphHeight=100\nGraphPosX=4\nGraphPosY=6\n"
            "GraphBackgroundAlpha=77\nGraphLineSpacing=5\nGraphForegroundB=9\nGraphInput1=1\n"
            "[Graph1]\nGraphWidth=50\nGraphHeight=40\nGraphInput0=1\nGraphInput1=1\n");
  loadOverlaySettings(overlay);
  for (int i = 0; i < 3; ++i) {
    setInputValue(overlay, 0, 10.0f + static_cast<float>(i));
    setInputValue(overlay, 1, -5.0f - static_cast<float>(i));
    appendRow(overlay);
  }
  setScrollOffset(overlay, 2);
}
