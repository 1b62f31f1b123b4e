// What the model asks of the main window: its title, laying the pages out again, repaint requests and the status bar's texts. The Qt shell forwards them to widgets; the memory form records.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace platform {

// The status bar's parts: `Cell` (left, what the pointer or the current cell shows) and
// `Live` (right, the serial link's state and the playback controls' caption).
enum class StatusPart { Cell = 0, Live = 1 };
inline constexpr int kStatusPartCount = 2;

class MainWindow {
 public:
  virtual ~MainWindow() = default;
  virtual void setTitle(std::string_view title) = 0;
  // Places the pages again at the window's current size (after an Open); the window keeps
  // its size.
  virtual void layOutPages() = 0;
  // The main window's whole client area, with the background erased when erase is true.
  virtual void repaintMain(bool erase) = 0;
  // The grid window of map view `view` (0 to 4).
  virtual void repaintGrid(int view, bool erase) = 0;
  // Part of a page window (`page`, a platform::Window; null: nothing) to repaint, in the
  // page's client coordinates.
  virtual void repaintPageArea(void* page, const Rect& area, bool erase) {
    (void)page; (void)area; (void)erase;
  }
  // Replaces the text of one part of the status bar.
  virtual void setStatusText(StatusPart part, std::string_view text) = 0;
};

}  // namespace platform
