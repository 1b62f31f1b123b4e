// The program's drawings.
#include "shell/qt/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A 4 x 4 map in the grid's blue-to-red gradient, with a curve rising across it.
QPixmap iconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal cell = size / 4.0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      const qreal d = (x + (3 - y)) / 6.0;
      p.fillRect(QRectF(x * cell, y * cell, cell, cell),
                 QColor(int(64 + 191 * d), 64, int(255 - 191 * d)));
    }
  }
  p.setPen(QPen(QColor(240, 240, 240), size / 32.0 + 0.5));
  for (int i = 1; i < 4; ++i) {
    p.drawLine(QPointF(i * cell, 0), QPointF(i * cell, size));
    p.drawLine(QPointF(0, i * cell), QPointF(size, i * cell));
  }
  QPainterPath curve(QPointF(size * 0.08, size * 0.85));
  curve.cubicTo(QPointF(size * 0.45, size * 0.80), QPointF(size * 0.55, size * 0.25),
                QPointF(size * 0.92, size * 0.15));
  p.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(curve);
  return pixmap;
}

}  // namespace

QIcon karveloIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(iconPixmap(size));
  return icon;
}

QPixmap aboutPicture() {
  QPixmap pixmap(96, 96);
  pixmap.fill(QColor(240, 240, 240));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // A speed dial: the arc from blue to red, a needle near the top of the range.
  QConicalGradient dial(48, 52, 225);
  dial.setColorAt(0.0, QColor(64, 64, 255));
  dial.setColorAt(0.75, QColor(255, 64, 64));
  p.setPen(QPen(QBrush(dial), 10, Qt::SolidLine, Qt::FlatCap));
  p.drawArc(QRectF(12, 16, 72, 72), -45 * 16, 270 * 16);
  p.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(48, 52), QPointF(72, 30));
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QPointF(48, 52), 5, 5);
  return pixmap;
}
