// Icon drawing.
#include "shell/qt/icon_drawing.h"

#include <QPainter>
#include <QPainterPath>

// Paints back to front, squares, then grid lines, then the curve, placing them by fractions of
// `size` so each size is drawn afresh.
QImage drawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal cell = size / 4.0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      // 0 at the bottom left (x 0, y 3), 1 at the top right, since y grows downwards; 0.5 gives
      // (159, 64, 159).
      const qreal d = (x + (3 - y)) / 6.0;
      p.fillRect(QRectF(x * cell, y * cell, cell, cell),
                 QColor(int(64 + 191 * d), 64, int(255 - 191 * d)));
    }
  }
  // The added half keeps small icons' lines visible: 1 pixel wide at 16, 2.5 at 64.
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
  return image;
}
