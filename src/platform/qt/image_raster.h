// Direct drawing into a 32-bit image for the operations a grid paints thousands of times: solid
// rectangles and short ASCII texts. The toolkit's painter spends more time per call than the
// pixels need; here a fill is a row loop and a text a blend of kept glyph masks.
#pragma once

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <QRect>
#include <cstdint>
#include <string_view>

#include "platform/canvas.h"

namespace platform {

// Coverage masks of the printable ASCII characters of one font, each drawn by the toolkit the
// first time a text needs it. The program keeps one set per font (of), whichever windows paint.
class GlyphMasks {
 public:
  static constexpr int kPad = 2, kMaxWidth = 32, kMaxHeight = 32;

  // The set of `font`, made on first use; null where the masks cannot serve (a face too large
  // for them, or more fonts than the table keeps): the painter draws those texts.
  static GlyphMasks* of(const QFont& font);

  // Draws the masks that the printable characters of `text` still lack.
  void prepare(std::string_view text, const QFont& font);

  struct Mask {
    int advance = 0;  // whole pixels to the next character
    int width = 0;    // of the mask, kPad pixels left of the character's origin included
    // Each row has room for a group of eight pixels read from its last column.
    std::uint8_t coverage[kMaxHeight][kMaxWidth + 7] = {};
    std::uint8_t inkFrom[kMaxHeight] = {}, inkTo[kMaxHeight] = {};  // covered columns of a row
    int inkTop = 0, inkBottom = 0;  // the rows with any coverage: inkTop <= row < inkBottom
  };
  const Mask& mask(unsigned char c) const { return masks_[c - 32]; }
  int height() const { return height_; }

 private:
  void render(int c, const QFont& font, const QRawFont& raw);

  QString key_;  // the font's
  bool usable_ = false;
  int height_ = 0, ascent_ = 0;
  bool drawn_[95] = {};
  Mask masks_[95];
};

class ImageRaster {
 public:
  // Draws into `image` (RGB32 or ARGB32 of either kind) within `clip` (image pixels); the
  // drawing calls' positions lie `offset` pixels up and left of the image's (a widget's place in
  // its window's backing store).
  void begin(QImage& image, const QRect& clip, QPoint offset = {});
  void end() { image_ = nullptr; }
  bool active() const { return image_ != nullptr; }
  void setClip(const QRect& clip);

  void fill(int left, int top, int width, int height, QRgb colour);
  // A polygon of at most kMaxPolygonPoints, even-odd rule, pixels whose centre lies inside.
  void fillPolygon(const Point* points, int count, QRgb colour);
  // Texts of printable ASCII characters, their top-left at (x, y).
  void text(int x, int y, std::string_view text, QRgb colour, const GlyphMasks& masks);
  // Whether black and white texts may blend eight pixels at a time where the processor can
  // (the default); the four-pixel form gives the same pixels. Tests check both.
  static void allowWideTexts(bool allow);
  // Solid one-pixel lines, the pixels the painter's aliased thin pen gives. A polyline the
  // raster leaves to the painter (closed, or ending to the left or upward) returns false.
  void line(Point from, Point to, QRgb colour);
  bool polyline(const Point* points, int count, QRgb colour);

 private:
  // Black or white text eight pixels at a time, for processors that can (wideTexts()).
  void wideMonoText(int x, int y, std::string_view text, QRgb colour, const GlyphMasks& masks);
  static bool wideTexts();
  struct Stroke;
  Stroke startStroke(QRgb colour) const;
  // Draws the segment unless clipped away entirely; the stroke keeps what joins it to the next.
  void strokeSegment(Stroke& s, double x1, double y1, double x2, double y2, int caps);
  static bool clipSegment(Stroke& s, double& x1, double& y1, double& x2, double& y2);
  void plot(int x, int y, QRgb pixel);
  QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
  void fillTriangle(Point a, Point b, Point c, QRgb colour);
  // Row y from the crossing a to the crossing b (either order), within the clip.
  void span(int y, double a, double b, QRgb pixel);

  QImage* image_ = nullptr;
  uchar* bits_ = nullptr;  // taken once per paint: scanLine() checks for sharing every call
  qsizetype stride_ = 0;
  QRect bounds_;  // the image
  QRect clip_;    // within bounds_
  int dx_ = 0, dy_ = 0;  // drawing position to image pixel
  bool opaque_ = false;  // every pixel's alpha is 255 (RGB32)
};

}  // namespace platform
