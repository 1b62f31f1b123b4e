// The grid window of one map view: paints the view through the grid or plot draw list, turns
// mouse presses into the view's selection or plot commands, and scrolls with its bars (the
// vertical one and the wheel while the window is shorter than the grid).
// It holds no state of its own beyond the widgets; keys reach it through the page registry.
// It draws the current cell's focus frame, hosts the cell entry while the model has it open
// and tells the model which cell the pointer is over (the status bar's Cell part).
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/qt/qt_canvas.h"

struct App;
struct MapView;
struct BrushCache;
class QLineEdit;
class QScrollBar;

class GridWindow final : public QWidget {
  Q_OBJECT
 public:
  GridWindow(App& app, MapView& view, BrushCache& brushes, const QFont& font, QWidget* parent);

  MapView& view() { return view_; }
  QScrollBar* scrollBar() { return bar_; }
  QScrollBar* rowsScrollBar() { return rowsBar_; }
  QLineEdit* cellEntry();
  // Shows, places or hides the cell entry as the model has it.
  void syncEntry();
  // Puts the scroll bars where the model's scroll offsets are (a key walk may have scrolled).
  void syncScroll();
  // The area the view paints in, above the horizontal bar and left of the vertical one.
  int clientHeight() const;
  int clientWidth() const;
  // Bytes of the picture the window keeps beside its backing store: none while the cells go
  // straight to the screen, the window's size while it shows the plot or the surface.
  qsizetype keptImageBytes() const { return buffer_.sizeInBytes(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scrollAction(int action);
  void updateScrollRange();
  void layOutBars();
  bool ctrlHeld(const QMouseEvent& event) const;
  void paintFocusFrame(QPainter& painter);

  App& app_;
  MapView& view_;
  BrushCache& brushes_;
  QFont font_;
  QScrollBar* bar_;
  QScrollBar* rowsBar_;
  QLineEdit* entry_ = nullptr;  // made when first needed
  platform::QtCanvas canvas_;
  QImage buffer_;  // the plot's and the surface's picture before it goes to the screen
};
