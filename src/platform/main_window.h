// What the model asks of the main window: its title, the one-pixel grow that re-lays out the
// pages, and repaint requests. The Qt shell forwards them to widgets; the memory form records.
#pragma once

#include <string_view>

#include "platform/canvas.h"

namespace platform {

class MainWindow {
 public:
  virtual ~MainWindow() = default;
  virtual void setTitle(std::string_view title) = 0;
  // Outer size plus one pixel in each direction, without moving.
  virtual void growByOnePixel() = 0;
  // The main window's whole client area, with the background erased when erase is true.
  virtual void repaintMain(bool erase) = 0;
  // The grid window of map view `view` (0 to 4).
  virtual void repaintGrid(int view, bool erase) = 0;
  // Part of a page window (`page`, a platform::Window; null: nothing) to repaint, in the
  // page's client coordinates.
  virtual void repaintPageArea(void* page, const Rect& area, bool erase) {
    (void)page; (void)area; (void)erase;
  }
};

}  // namespace platform
