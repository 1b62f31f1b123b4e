// Canvas on a QPainter. Kept per window and pointed at the painter of each paint, so its
// text and point buffers are reused instead of allocated per paint.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QVector>

#include "platform/canvas.h"

class QPainter;

namespace platform {

class QtCanvas final : public Canvas {
 public:
  // Starts drawing with `painter` in `font`; texts are placed by their top-left corner.
  void begin(QPainter& painter, const QFont& font);
  void end() { painter_ = nullptr; }

  void fillRect(const Rect& rect, Rgb colour) override;
  void text(int x, int y, std::string_view text, Rgb colour) override;
  void raisedEdge(const Rect& rect, unsigned sides) override;
  void line(Point from, Point to, const Pen& pen) override;
  void polyline(const Point* points, int count, const Pen& pen) override;

 private:
  void usePen(const Pen& pen);

  QPainter* painter_ = nullptr;
  int ascent_ = 0;
  QString text_;
  QVector<QPoint> points_;
};

}  // namespace platform
