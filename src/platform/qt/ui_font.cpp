// The UI font.
#include "platform/qt/ui_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

namespace platform {

namespace {

// A line's height as QFontMetrics gives it: ascent and descent, each rounded.
int lineHeight(const QRawFont& face) { return qRound(face.ascent()) + qRound(face.descent()); }

}  // namespace

QFont makeUiFont() { return makeSizedFont(16, 6); }

QFont makeSizedFont(int height, int width) {
  const QString family = QFontDatabase::hasFamily("Arial") ? QStringLiteral("Arial")
                                                           : QStringLiteral("Liberation Sans");
  QFont font(family);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  // The height is the character cell, leading included: the largest em size whose line fits
  // (2 when none does). The face is loaded once, at the full height; smaller sizes are
  // measured on copies of it, which keep its rendering settings and so its metrics, without
  // matching and loading the font again for every size tried.
  int natural = 0;
  QRawFont face;
  if (height >= 2) {
    font.setPixelSize(height);
    face = QRawFont::fromFont(font);
  }
  if (face.isValid()) {
    int em = height;
    while (em > 2 && lineHeight(face) > height) face.setPixelSize(--em);
    font.setPixelSize(em);
    natural = qRound(face.averageCharWidth());
  } else {
    for (int em = height; em > 2 && QFontMetrics(font).height() > height;) font.setPixelSize(--em);
    natural = QFontMetrics(font).averageCharWidth();
  }
  // Stretch the face to the asked average character width.
  if (width > 0 && natural > 0 && natural != width)
    font.setStretch(qBound(1, 100 * width / natural, 4000));
  return font;
}

}  // namespace platform
