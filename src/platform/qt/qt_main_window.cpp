// MainWindow on Qt.
#include "platform/qt/qt_main_window.h"

#include "platform/qt/qt_text.h"

namespace platform {

void QtMainWindow::setTitle(std::string_view title) {
  if (window_) window_->setWindowTitle(toQt(title));
}

void QtMainWindow::layOutPages() {
  if (window_ && layout_) layout_();
}

// Every paint of these windows covers its whole area, so erasing first changes nothing seen.
// The main window's repaint covers the windows inside it, as the desktop's does for a parent
// that does not clip its children: grids, pages and their controls.
void QtMainWindow::repaintMain(bool) {
  if (!window_) return;
  window_->update();
  for (QWidget* child : window_->findChildren<QWidget*>()) child->update();
}

void QtMainWindow::repaintGrid(int view, bool) {
  if (view < 0 || view >= 5 || !grids_[view]) return;
  grids_[view]->update();
  if (changed_[view]) changed_[view]();
}

void QtMainWindow::repaintPageArea(void* page, const Rect& area, bool) {
  if (!window_ || !page || area.right <= area.left || area.bottom <= area.top) return;
  static_cast<QWidget*>(page)->update(area.left, area.top, area.right - area.left,
                                      area.bottom - area.top);
}

void QtMainWindow::setStatusText(StatusPart part, std::string_view text) {
  QLabel* label = status_[static_cast<int>(part)];
  if (label) label->setText(toQt(text));
}

}  // namespace platform
