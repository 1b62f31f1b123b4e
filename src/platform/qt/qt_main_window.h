// MainWindow on Qt: title, page layout and repaint requests, forwarded to the widgets
// of the desktop program while they exist (afterwards, at the last Close, they do nothing).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/main_window.h"

namespace platform {

class QtMainWindow final : public MainWindow {
 public:
  void attach(QWidget* window) { window_ = window; }
  // `changed` runs with every repaint request of the grid, so that the widgets it hosts (its
  // cell entry) follow the model at once.
  void attachGrid(int view, QWidget* grid, std::function<void()> changed = {}) {
    if (view < 0 || view >= 5) return;
    grids_[view] = grid;
    changed_[view] = std::move(changed);
  }

  // The labels that show the status bar's parts.
  void attachStatus(StatusPart part, QLabel* label) { status_[static_cast<int>(part)] = label; }

  void setTitle(std::string_view title) override;
  // What lays the pages out (the main window's layout).
  void attachLayout(std::function<void()> layout) { layout_ = std::move(layout); }
  void layOutPages() override;
  void repaintMain(bool erase) override;
  void repaintGrid(int view, bool erase) override;
  // Pages live as long as the main window; once it is gone nothing is repainted.
  void repaintPageArea(void* page, const Rect& area, bool erase) override;
  void setStatusText(StatusPart part, std::string_view text) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> layout_;
  QPointer<QWidget> grids_[5];
  std::function<void()> changed_[5];
  QPointer<QLabel> status_[kStatusPartCount];
};

}  // namespace platform
