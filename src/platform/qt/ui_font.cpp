// The UI font.
#include "platform/qt/ui_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace platform {

QFont makeUiFont() { return makeSizedFont(16, 6); }

QFont makeSizedFont(int height, int width) {
  const QString family = QFontDatabase::hasFamily("Arial") ? QStringLiteral("Arial")
                                                           : QStringLiteral("Liberation Sans");
  QFont font(family);
  // Weight and hint first: every size tried then is a face the result keeps using, not one
  // more face loaded only to be measured.
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  // The height is the character cell, leading included: the largest em size whose line fits.
  for (int em = height; em > 1; --em) {
    font.setPixelSize(em);
    if (QFontMetrics(font).height() <= height) break;
  }
  // Stretch the face to the asked average character width.
  const int natural = QFontMetrics(font).averageCharWidth();
  if (width > 0 && natural > 0 && natural != width)
    font.setStretch(qBound(1, 100 * width / natural, 4000));
  return font;
}

}  // namespace platform
