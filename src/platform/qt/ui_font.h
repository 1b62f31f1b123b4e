// The window's fonts: the UI font, Arial 16 pixels high and 6 wide, normal weight, or the
// metric-compatible Liberation Sans where Arial is not installed; and the table-tools panel's
// 8 point Liberation Sans with the base units its layout counts in. Made once, before any window.
#pragma once

#include <QFont>

class QRawFont;

namespace platform {

// A dialog's font and its base units: the average character width and the line height that
// QFontMetrics gives for the font as it is, before a parent's font fills in the rest.
struct DialogFont {
  QFont font;
  int averageWidth = 0;
  int height = 0;
};

struct UiFonts {
  QFont ui;
  DialogFont panel;
};

// Both measured on one loaded face where they share a family.
UiFonts makeUiFonts();
QFont makeUiFont();
// A sans-serif face whose character cell is `height` pixels high with an average character
// width of `width` (0: the face's own width).
QFont makeSizedFont(int height, int width);
// The same, measured on copies of `face`, a face of the UI font's family at any size: a copy
// keeps the face's rendering settings and so its metrics, and loads nothing more.
QFont makeSizedFont(int height, int width, const QRawFont& face);

// While it lives, what is laid out without a font of its own (a line edit's text, as the line
// edit is built) is laid out in `font` instead of loading the toolkit's default face, which
// nothing on the main window paints with. The default font is given back as it was. A window
// made meanwhile would take `font` as its own: none is made while it lives.
class DefaultFontScope {
 public:
  explicit DefaultFontScope(const QFont& font);
  ~DefaultFontScope();
  DefaultFontScope(const DefaultFontScope&) = delete;
  DefaultFontScope& operator=(const DefaultFontScope&) = delete;

 private:
  QFont saved_;
};

}  // namespace platform
