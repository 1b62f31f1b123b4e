// Canvas on a QPainter. Kept per window and pointed at the painter of each paint, so its
// text and point buffers are reused instead of allocated per paint.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QPoint>
#include <QRegion>
#include <QRgb>
#include <QString>
#include <QVector>

#include "platform/canvas.h"
#include "platform/qt/image_raster.h"

class QPainter;

namespace platform {

class QtCanvas final : public Canvas {
 public:
  // Starts drawing with `painter` in `font`; texts are placed by their top-left corner.
  // A painter on a 32-bit image without transformation (and at most a rectangular clip) gets
  // its fills and ASCII texts in `font` drawn straight into the image.
  void begin(QPainter& painter, const QFont& font) { start(painter, font, false); }
  // The same for a painter on a widget: where the widget paints into its window's backing
  // store (a 32-bit image, moved by whole pixels, one rectangle of it to paint), the fills,
  // texts and lines go straight there.
  void beginOnWidget(QPainter& painter, const QFont& font) { start(painter, font, true); }
  // The canvas writes the image's pixels itself (until end).
  bool drawsIntoImage() const { return raster_.active(); }
  void end() {
    painter_ = nullptr;
    raster_.end();
  }

  void fillRect(const Rect& rect, Rgb colour) override;
  void text(int x, int y, std::string_view text, Rgb colour) override;
  void raisedEdge(const Rect& rect, unsigned sides) override;
  void line(Point from, Point to, const Pen& pen) override;
  void polyline(const Point* points, int count, const Pen& pen) override;
  void fillPolygon(const Point* points, int count, Rgb colour) override;
  void setClip(const Rect& rect) override;
  void clearClip() override;
  void setFont(int height, int width) override;

 private:
  void start(QPainter& painter, const QFont& font, bool widget);
  void usePen(const Pen& pen);
  // Glyphs and advances of the printable ASCII characters in `font`, so that the short texts
  // of cells and labels are drawn as glyph runs without laying them out each time.
  void useGlyphs(const QFont& font);
  void useTextColour(Rgb colour);

  QPainter* painter_ = nullptr;
  int ascent_ = 0;
  // The painter's pen is a text colour (valid), not a line's pen: texts set it only on change.
  bool textPen_ = false;
  QRgb textColour_ = 0;
  bool baseClipping_ = false;
  QRegion baseClip_;
  int fontHeight_ = -1, fontWidth_ = -1;  // the last font asked for, kept between paints
  QFont sizedFont_;
  QString text_;
  QVector<QPoint> points_;
  QFont glyphFont_;
  bool glyphsReady_ = false;
  bool glyphsTried_ = false;  // glyphFont_ has been looked at
  QFont textFont_;            // of the texts drawn now
  QRawFont raw_;
  quint32 glyph_[128] = {};
  qreal advance_[128] = {};
  QVector<quint32> runGlyphs_;
  QVector<QPointF> runPositions_;
  QGlyphRun run_;
  ImageRaster raster_;
  GlyphMasks* masks_ = nullptr;  // of maskFont_, null while the painter draws its texts
  QFont maskFont_;
  bool masksFound_ = false;  // masks_ is what the table has for maskFont_
  QFont beginFont_;
  bool beginFontActive_ = true;  // texts are in the font begin() was given
  QRect clipBase_;      // image pixels
  QPoint rasterOffset_;  // drawing position to image pixel
};

}  // namespace platform
