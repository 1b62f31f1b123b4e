// The program's drawings.
#include "shell/qt/artwork.h"

#include <QConicalGradient>
#include <QPainter>

#include "karvelo_icon_pixels.h"

QIcon karveloIcon() {
  // The pixels drawIcon gives, drawn by the build: the antialiased drawing of four sizes would
  // otherwise be paid at every start.
  QIcon icon;
  for (const IconPixels& table : kIconPixelTables) {
    const QImage image(reinterpret_cast<const uchar*>(table.pixels), table.size, table.size,
                       table.size * 4, QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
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
