// The window's fonts.
#include "platform/qt/ui_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>

namespace platform {

namespace {

constexpr int kPanelPointSize = 8;

// A line's height as QFontMetrics gives it: ascent and descent, each rounded.
int lineHeight(const QRawFont& face) { return qRound(face.ascent()) + qRound(face.descent()); }

// Arial where it is installed. Looked up in the list of families: asking for the family by name
// would have fontconfig substitute the name first, at the cost of a font match.
QString uiFamily() {
  const bool arial = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive);
  return arial ? QStringLiteral("Arial") : QStringLiteral("Liberation Sans");
}

// The height is the character cell, leading included: the largest em size whose line fits
// (2 when none does). The sizes tried are measured on copies of `face` (a face of the family
// at any size; loaded at the full height when there is none): a copy keeps the face's
// rendering settings and so its metrics, without matching and loading the font again for
// every size tried.
QFont sizedFont(const QString& family, int height, int width, QRawFont face) {
  QFont font(family);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  int natural = 0;
  if (height >= 2) {
    font.setPixelSize(height);
    if (face.isValid())
      face.setPixelSize(height);
    else
      face = QRawFont::fromFont(font);
  } else {
    face = QRawFont();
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

}  // namespace

UiFonts makeUiFonts() {
  UiFonts fonts;
  QFont& panel = fonts.panel.font;
  panel = QFont(QStringLiteral("Liberation Sans"));
  panel.setPointSize(kPanelPointSize);
  // The panel's own face, the one QFontMetrics measures it on: the UI font is measured on
  // copies of it when the two share a family, so no face is loaded only to be measured.
  const QRawFont face = QRawFont::fromFont(panel);
  if (face.isValid()) {
    fonts.panel.averageWidth = qRound(face.averageCharWidth());
    fonts.panel.height = lineHeight(face);
  } else {
    const QFontMetrics metrics(panel);
    fonts.panel.averageWidth = metrics.averageCharWidth();
    fonts.panel.height = metrics.height();
  }
  const QString family = uiFamily();
  const bool shared = face.isValid() && face.familyName().compare(family, Qt::CaseInsensitive) == 0 &&
                      face.weight() == QFont::Normal && face.style() == QFont::StyleNormal;
  fonts.ui = sizedFont(family, 16, 6, shared ? face : QRawFont());
  return fonts;
}

QFont makeUiFont() { return sizedFont(uiFamily(), 16, 6, QRawFont()); }

QFont makeSizedFont(int height, int width) { return sizedFont(uiFamily(), height, width, QRawFont()); }

QFont makeSizedFont(int height, int width, const QRawFont& face) {
  return sizedFont(uiFamily(), height, width, face);
}

DefaultFontScope::DefaultFontScope(const QFont& font) : saved_(QGuiApplication::font()) {
  QGuiApplication::setFont(font);
}

DefaultFontScope::~DefaultFontScope() { QGuiApplication::setFont(saved_); }

}  // namespace platform
