// Canvas on a QPainter. Kept per window and pointed at the painter of each paint, so its
// text and point buffers are reused instead of allocated per paint.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRegion>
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
  void setClip(const Rect& rect) override;
  void clearClip() override;
  void setFont(int height, int width) override;

 private:
  void usePen(const Pen& pen);

  QPainter* painter_ = nullptr;
  int ascent_ = 0;
  bool baseClipping_ = false;
  QRegion baseClip_;
  int fontHeight_ = -1, fontWidth_ = -1;  // the last font asked for, kept between paints
  QFont sizedFont_;
  QString text_;
  QVector<QPoint> points_;
};

}  // namespace platform
