// Canvas on a QPainter.
#include "platform/qt/qt_canvas.h"

#include "platform/qt/ui_font.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

namespace platform {

namespace {

QColor qtColour(Rgb c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle qtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::Null: return Qt::NoPen;
  }
  // A value outside the named styles gets a solid line.
  return Qt::SolidLine;
}

// The desktop's raised edge: a light outer and white inner line on the top and left, a dark
// outer and grey inner line on the bottom and right; the outer edge alone has only the first.
constexpr QRgb kEdgeLight = qRgb(227, 227, 227);
constexpr QRgb kEdgeHighlight = qRgb(255, 255, 255);
constexpr QRgb kEdgeShadow = qRgb(160, 160, 160);
constexpr QRgb kEdgeDarkShadow = qRgb(105, 105, 105);

// The pens the image raster draws itself: solid, one pixel wide.
bool rasterPen(const Pen& pen) { return pen.style == PenStyle::Solid && pen.width == 1; }

}  // namespace

// Decides once per paint whether the raster can write the pixels itself. Every test that fails
// returns early with the raster inactive, and the drawing calls then go to the painter. The
// painter's clip at this moment becomes the base that setClip and clearClip work from.
void QtCanvas::start(QPainter& painter, const QFont& font, bool widget) {
  painter_ = &painter;
  // The pen this painter comes with is unknown, so the first text has to set its colour.
  textPen_ = false;
  painter.setFont(font);
  painter.setBackgroundMode(Qt::TransparentMode);
  ascent_ = QFontMetrics(font).ascent();
  textFont_ = font;
  baseClipping_ = painter.hasClipping();
  baseClip_ = baseClipping_ ? painter.clipRegion() : QRegion();
  beginFont_ = font;
  beginFontActive_ = true;
  // Must come before the tests below: a raster still active from the last paint would go on
  // drawing into that paint's image.
  raster_.end();
  QPaintDevice* device = painter.device();
  QPaintEngine* engine = painter.paintEngine();
  // A widget's own device is the widget; the engine knows the surface that really receives the
  // pixels.
  if (widget && device && device->devType() == QInternal::Widget && engine) device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format f = image->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
      f != QImage::Format_ARGB32_Premultiplied)
    return;
  // Drawn as it is or moved by whole pixels; scaled or turned, the painter draws.
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate) return;
  // Truncating and comparing finds fractions: a shift of 12.0 passes, while 12.5 becomes 12,
  // differs, and leaves the drawing to the painter.
  const int dx = static_cast<int>(transform.dx()), dy = static_cast<int>(transform.dy());
  if (dx != transform.dx() || dy != transform.dy()) return;
  // The part of the image this paint may change, in its pixels: one rectangle (kept as one,
  // so no region is made per paint), or the painter draws.
  QRect allowed = image->rect();
  if (engine) {
    // An empty system clip means no limit here, so only a non-empty one narrows the rectangle.
    const QRegion system = engine->systemClip();
    if (system.rectCount() > 1) return;
    if (!system.isEmpty()) allowed &= system.boundingRect();
  }
  if (baseClipping_) {
    // This also turns away an empty clip, which has no rectangles. The base clip is in drawing
    // positions, unlike the system clip, so it is moved by the offset before the two are combined.
    if (baseClip_.rectCount() != 1) return;
    allowed &= baseClip_.boundingRect().translated(dx, dy);
  }
  clipBase_ = allowed;
  rasterOffset_ = QPoint(dx, dy);
  // The flag tells "looked up and found null" from "not looked up yet", so a font without masks is
  // not searched for again at each paint.
  if (!masksFound_ || !(font == maskFont_)) {
    masks_ = GlyphMasks::of(font);
    maskFont_ = font;
    masksFound_ = true;
  }
  raster_.begin(*image, clipBase_, rasterOffset_);
}

// Replaces the previous clip instead of narrowing it, but never reaches beyond the base. Raster
// and painter are both set, because even with an active raster some calls, such as dashed lines or
// texts beyond ASCII, still go to the painter.
void QtCanvas::setClip(const Rect& r) {
  if (!painter_) return;
  const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  // With an offset of (10, 20), a clip from (0, 0) to (5, 5) covers image columns 10 to 14 and
  // rows 20 to 24.
  if (raster_.active()) raster_.setClip(clipBase_ & rect.translated(rasterOffset_));
  if (baseClipping_)
    painter_->setClipRegion(baseClip_.intersected(rect));
  else
    painter_->setClipRect(rect);
}

void QtCanvas::clearClip() {
  if (!painter_) return;
  if (raster_.active()) raster_.setClip(clipBase_);
  if (baseClipping_)
    painter_->setClipRegion(baseClip_);
  else
    painter_->setClipping(false);
}

void QtCanvas::setFont(int height, int width) {
  if (!painter_ || height <= 0) return;
  if (height != fontHeight_ || width != fontWidth_) {
    fontHeight_ = height;
    fontWidth_ = width;
    sizedFont_ = makeSizedFont(height, width > 0 ? width : 0);
  }
  // Needed even when the size is unchanged, since each paint starts with the font given to begin.
  painter_->setFont(sizedFont_);
  ascent_ = QFontMetrics(sizedFont_).ascent();
  textFont_ = sizedFont_;
  // The masks belong to the begin font, so from here until the next start the painter draws the
  // texts.
  beginFontActive_ = false;
}

// Remembers the outcome for one font, failure included; glyphsReady_ turns true only after every
// check has passed.
void QtCanvas::useGlyphs(const QFont& font) {
  if (glyphsTried_ && font == glyphFont_) return;
  glyphsTried_ = true;
  glyphFont_ = font;
  raw_ = QRawFont::fromFont(font);
  glyphsReady_ = false;
  if (!raw_.isValid()) return;
  QString printable;
  for (int c = 32; c < 127; ++c) printable.append(QChar(c));
  const QList<quint32> glyphs = raw_.glyphIndexesForString(printable);
  // With another count the indexes could not be matched to characters by position.
  if (glyphs.size() != printable.size()) return;
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
  for (int c = 32; c < 127; ++c) {
    glyph_[c] = glyphs[c - 32];
    advance_[c] = qRound(advances.value(c - 32).x());  // whole pixels: one cached image per glyph
    if (glyph_[c] == 0 && c != 32) return;  // a face without these glyphs: lay texts out
  }
  run_.setRawFont(raw_);
  runGlyphs_.reserve(64);
  runPositions_.reserve(64);
  glyphsReady_ = true;
}

void QtCanvas::fillRect(const Rect& r, Rgb colour) {
  if (!painter_ || r.right <= r.left || r.bottom <= r.top) return;
  if (raster_.active()) {
    raster_.fill(r.left, r.top, r.right - r.left, r.bottom - r.top, qRgb(colour.r, colour.g, colour.b));
    return;
  }
  painter_->fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, qtColour(colour));
}

void QtCanvas::text(int x, int y, std::string_view text, Rgb colour) {
  if (!painter_ || text.empty()) return;
  bool ascii = true;
  // Bytes from 128 up fail whether char is signed (negative, below 32) or unsigned (not below
  // 127).
  for (char c : text) ascii = ascii && c >= 32 && c < 127;
  if (ascii && raster_.active() && beginFontActive_ && masks_) {
    // Has to precede the raster's text call, which reads the masks of these characters.
    masks_->prepare(text, beginFont_);
    raster_.text(x, y, text, qRgb(colour.r, colour.g, colour.b), *masks_);
    return;
  }
  if (ascii) useGlyphs(textFont_);  // only texts the painter draws need them
  if (ascii && glyphsReady_) {
    const int n = static_cast<int>(text.size());
    runGlyphs_.resize(n);
    runPositions_.resize(n);
    // Advances of 6 and 7 place the first three glyphs at 0, 6 and 13.
    qreal at = 0;
    for (int i = 0; i < n; ++i) {
      const int c = static_cast<unsigned char>(text[i]);
      runGlyphs_[i] = glyph_[c];
      runPositions_[i] = QPointF(at, 0);
      at += advance_[c];
    }
    // The run refers to these arrays without copying them, so they must stay unchanged until it is
    // drawn.
    run_.setRawData(runGlyphs_.constData(), runPositions_.constData(), n);
    useTextColour(colour);
    // Callers give the top of the text but the painter wants the baseline: with an ascent of 12, y
    // = 100 draws at 112.
    painter_->drawGlyphRun(QPointF(x, y + ascent_), run_);
    return;
  }
  if (ascii) {
    text_.resize(static_cast<qsizetype>(text.size()));
    QChar* out = text_.data();
    for (char c : text) *out++ = QLatin1Char(c);
  } else {
    text_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  useTextColour(colour);
  painter_->drawText(x, y + ascent_, text_);
}

// The order of the sides settles the corners: right and bottom come last, so on a 10 by 6
// rectangle at (0, 0) with all sides, the pixels (9, 0) and (0, 5) end up dark.
void QtCanvas::raisedEdge(const Rect& r, unsigned sides) {
  if (!painter_ || r.right - r.left < 2 || r.bottom - r.top < 2) return;
  const int l = r.left, t = r.top, w = r.right - r.left, h = r.bottom - r.top;
  // Grid windows paint straight into their image; other surfaces through the painter.
  auto band = [this](int x, int y, int bw, int bh, QRgb colour) {
    if (raster_.active())
      raster_.fill(x, y, bw, bh, colour);
    else
      painter_->fillRect(x, y, bw, bh, QColor(colour));
  };
  const bool inner = (sides & EdgeOuterOnly) == 0;
  if (sides & EdgeLeft) {
    band(l, t, 1, h, kEdgeLight);
    if (inner) band(l + 1, t + 1, 1, h - 2, kEdgeHighlight);
  }
  if (sides & EdgeTop) {
    band(l, t, w, 1, kEdgeLight);
    if (inner) band(l + 1, t + 1, w - 2, 1, kEdgeHighlight);
  }
  if (sides & EdgeRight) {
    band(r.right - 1, t, 1, h, kEdgeDarkShadow);
    if (inner) band(r.right - 2, t + 1, 1, h - 2, kEdgeShadow);
  }
  if (sides & EdgeBottom) {
    band(l, r.bottom - 1, w, 1, kEdgeDarkShadow);
    if (inner) band(l + 1, r.bottom - 2, w - 2, 1, kEdgeShadow);
  }
}

// Skips the pen change while the colour stays the same. This holds only if whatever else sets the
// painter's pen clears textPen_, as usePen and fillPolygon do.
void QtCanvas::useTextColour(Rgb colour) {
  const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
  if (textPen_ && rgb == textColour_) return;
  painter_->setPen(QColor(rgb));
  textPen_ = true;
  textColour_ = rgb;
}

void QtCanvas::usePen(const Pen& pen) {
  textPen_ = false;
  QPen qpen(qtColour(pen.colour));
  qpen.setWidth(pen.width);
  qpen.setStyle(qtPenStyle(pen.style));
  painter_->setPen(qpen);
}

void QtCanvas::line(Point from, Point to, const Pen& pen) {
  if (!painter_) return;
  if (raster_.active() && rasterPen(pen)) {
    raster_.line(from, to, qRgb(pen.colour.r, pen.colour.g, pen.colour.b));
    return;
  }
  usePen(pen);
  painter_->drawLine(from.x, from.y, to.x, to.y);
}

// The raster refuses a line before drawing any of it, so the painter can then draw the whole line
// without doubling a part.
void QtCanvas::polyline(const Point* points, int count, const Pen& pen) {
  if (!painter_ || count < 2) return;
  if (raster_.active() && rasterPen(pen) &&
      raster_.polyline(points, count, qRgb(pen.colour.r, pen.colour.g, pen.colour.b)))
    return;
  usePen(pen);
  points_.resize(count);
  for (int i = 0; i < count; ++i) points_[i] = QPoint(points[i].x, points[i].y);
  painter_->drawPolyline(points_.constData(), count);
}

// Fewer than three points, or more than the limit, draw nothing on either path.
void QtCanvas::fillPolygon(const Point* points, int count, Rgb colour) {
  if (!painter_ || count < 3 || count > kMaxPolygonPoints) return;
  if (raster_.active()) {
    raster_.fillPolygon(points, count, qRgb(colour.r, colour.g, colour.b));
    return;
  }
  points_.resize(count);
  for (int i = 0; i < count; ++i) points_[i] = QPoint(points[i].x, points[i].y);
  // The pen is about to become none; without this, a following text in the remembered colour would
  // be drawn with no pen.
  textPen_ = false;
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(qtColour(colour));
  painter_->drawPolygon(points_.constData(), count, Qt::OddEvenFill);
  painter_->setBrush(Qt::NoBrush);
}

}  // namespace platform
