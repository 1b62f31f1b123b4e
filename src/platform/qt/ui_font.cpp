// The UI font.
#include "platform/qt/ui_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace platform {

QFont makeUiFont() {
  const QString family = QFontDatabase::hasFamily("Arial") ? QStringLiteral("Arial")
                                                           : QStringLiteral("Liberation Sans");
  QFont font(family);
  // Height 16 is the character cell, leading included: the largest em size whose line fits.
  for (int em = 16; em > 8; --em) {
    font.setPixelSize(em);
    if (QFontMetrics(font).height() <= 16) break;
  }
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  // A cell height of 16 with an average character width of 6: stretch the face to that width.
  const int natural = QFontMetrics(font).averageCharWidth();
  if (natural > 0 && natural != 6) font.setStretch(qBound(1, 100 * 6 / natural, 4000));
  return font;
}

}  // namespace platform
