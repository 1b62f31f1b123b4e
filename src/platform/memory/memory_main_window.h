// In-memory main window: remembers the title and the status texts, counts layouts and repaints.
#pragma once

#include <string>

#include "platform/main_window.h"

namespace platform {

// Instead of drawing, stores what each call asked for: counters grow by one per call, while the
// title, the status texts and the last... fields keep just the latest arguments. A StatusPart
// indexes the status array directly, so its value must lie below kStatusPartCount.
class MemoryMainWindow final : public MainWindow {
 public:
  void setTitle(std::string_view t) override { title.assign(t); }
  void layOutPages() override { ++layouts; }
  void repaintMain(bool erase) override { ++mainRepaints; lastMainErase = erase; }
  void repaintGrid(int view, bool erase) override {
    // A view outside 0 to 4 is not counted, yet its erase flag is still kept.
    if (view >= 0 && view < 5) ++gridRepaints[view];
    lastGridErase = erase;
  }
  void repaintPageArea(void* page, const Rect& area, bool erase) override {
    ++pageAreaRepaints;
    // The bare pointer is kept for comparison; nothing here owns or reads the page.
    lastPage = page;
    lastPageArea = area;
    lastPageErase = erase;
  }

  void setStatusText(StatusPart part, std::string_view text) override {
    status[static_cast<int>(part)].assign(text);
  }
  const std::string& statusText(StatusPart part) const { return status[static_cast<int>(part)]; }

  std::string title;
  std::string status[kStatusPartCount];
  int layouts = 0;
  int mainRepaints = 0;
  bool lastMainErase = false;
  int gridRepaints[5] = {};
  bool lastGridErase = false;
  int pageAreaRepaints = 0;
  void* lastPage = nullptr;
  Rect lastPageArea{};
  bool lastPageErase = true;
};

}  // namespace platform
