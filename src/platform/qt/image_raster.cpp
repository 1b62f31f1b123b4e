// Direct image drawing.
#include "platform/qt/image_raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

namespace platform {

bool GlyphMasks::use(const QFont& font) {
  if (ready_ && font == font_) return true;
  font_ = font;
  ready_ = false;
  const QFontMetrics metrics(font);
  const QRawFont raw = QRawFont::fromFont(font);
  height_ = metrics.height();
  if (!raw.isValid() || height_ > kMaxHeight) return false;
  QImage scratch(kMaxWidth, kMaxHeight, QImage::Format_ARGB32_Premultiplied);
  for (int c = 32; c < 127; ++c) {
    Mask& m = masks_[c - 32];
    const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(c)));
    const QList<QPointF> advance = raw.advancesForGlyphIndexes(glyph);
    m.advance = advance.isEmpty() ? 0 : qRound(advance.first().x());
    m.width = std::min(kMaxWidth, m.advance + 2 * kPad);
    scratch.fill(Qt::transparent);
    {
      QPainter p(&scratch);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(kPad, metrics.ascent(), QString(QChar(c)));
    }
    for (int y = 0; y < kMaxHeight; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
      int from = kMaxWidth, to = 0;
      for (int x = 0; x < kMaxWidth; ++x) {
        const int a = x < m.width && y < height_ ? qAlpha(row[x]) : 0;
        m.coverage[y][x] = static_cast<std::uint8_t>(a);
        if (a) {
          from = std::min(from, x);
          to = x + 1;
        }
      }
      m.inkFrom[y] = static_cast<std::uint8_t>(from < to ? from : 0);
      m.inkTo[y] = static_cast<std::uint8_t>(to);
    }
  }
  ready_ = true;
  return true;
}

void ImageRaster::begin(QImage& image, const QRect& clip) {
  image_ = &image;
  bits_ = image.bits();
  stride_ = image.bytesPerLine();
  bounds_ = image.rect();
  clip_ = clip & bounds_;
}

void ImageRaster::setClip(const QRect& clip) { clip_ = clip & bounds_; }

void ImageRaster::fill(int left, int top, int width, int height, QRgb colour) {
  const QRect r = QRect(left, top, width, height) & clip_;
  if (!image_ || r.isEmpty()) return;
  const QRgb pixel = 0xFF000000u | colour;
  for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(row(y) + r.left(), r.width(), pixel);
}

void ImageRaster::text(int x, int y, std::string_view text, QRgb colour,
                       const GlyphMasks& masks) {
  if (!image_ || clip_.isEmpty()) return;
  const int cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
  const int top = std::max(y, clip_.top()), bottom = std::min(y + masks.height(), clip_.bottom() + 1);
  for (char ch : text) {
    const GlyphMasks::Mask& m = masks.mask(static_cast<unsigned char>(ch));
    const int left = x - GlyphMasks::kPad;
    for (int py = top; py < bottom; ++py) {
      const int my = py - y;
      const int from = std::max(left + m.inkFrom[my], clip_.left());
      const int to = std::min(left + m.inkTo[my], clip_.right() + 1);
      const std::uint8_t* cover = m.coverage[my];
      QRgb* pixels = row(py);
      for (int px = from; px < to; ++px) {
        const unsigned a = cover[px - left];
        if (a == 0) continue;
        const QRgb d = pixels[px];
        // (s a + t (255 - a) + 127) / 255, the division exact for these 16-bit sums.
        auto mix = [a](unsigned s, unsigned t) {
          return ((s * a + t * (255u - a) + 127u) * 0x8081u) >> 23;
        };
        pixels[px] = 0xFF000000u | (mix(cr, qRed(d)) << 16) | (mix(cg, qGreen(d)) << 8) |
                     mix(cb, qBlue(d));
      }
    }
    x += m.advance;
  }
}

}  // namespace platform
