// Artwork tests.
#include "artwork_test.h"

#include <QTest>

#include "shell/qt/artwork.h"
#include "shell/qt/icon_drawing.h"

void ArtworkTest::iconHoldsTheDrawnPixelsAtEverySize() {
  // The build's tables against a drawing made now: the icon shows what icon_drawing.cpp draws.
  const QIcon icon = karveloIcon();
  QList<QSize> sizes;
  for (int size : kIconSizes) sizes.append(QSize(size, size));
  QCOMPARE(icon.availableSizes(), sizes);
  for (int size : kIconSizes) {
    const QImage shown = icon.pixmap(QSize(size, size)).toImage();
    const QImage drawn = drawIcon(size);
    QCOMPARE(shown.size(), drawn.size());
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    // Not a blank: the map's corners keep their colours.
    QCOMPARE(drawn.pixel(0, size - 1), QColor(64, 64, 255).rgba());
    QCOMPARE(drawn.pixel(size - 1, 0), QColor(255, 64, 64).rgba());
  }
}
