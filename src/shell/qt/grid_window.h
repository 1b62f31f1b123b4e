// The grid window of one map view: paints the view through the grid or plot draw list, turns
// mouse presses into the view's selection or plot commands, and scrolls sideways with its bar.
// It holds no state of its own beyond the widgets; keys reach it through the page registry.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/qt/qt_canvas.h"

struct App;
struct MapView;
struct BrushCache;
class QScrollBar;

class GridWindow final : public QWidget {
  Q_OBJECT
 public:
  GridWindow(App& app, MapView& view, BrushCache& brushes, const QFont& font, QWidget* parent);

  MapView& view() { return view_; }
  QScrollBar* scrollBar() { return bar_; }
  // The area the view paints in, above the scroll bar.
  int clientHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void scrollAction(int action);
  void updateScrollRange();
  bool ctrlHeld(const QMouseEvent& event) const;

  App& app_;
  MapView& view_;
  BrushCache& brushes_;
  QFont font_;
  QScrollBar* bar_;
  platform::QtCanvas canvas_;
  QImage buffer_;
};
