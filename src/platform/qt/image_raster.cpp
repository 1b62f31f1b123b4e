// Direct image drawing.
#include "platform/qt/image_raster.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KARVELO_WIDE_TEXT 1
#endif

namespace platform {

GlyphMasks* GlyphMasks::of(const QFont& font) {
  // A few fonts at most paint into images (the UI font, by every window); each set is made
  // once and lives as long as the program.
  static std::unique_ptr<GlyphMasks> sets[4];
  const QString key = font.key();
  for (std::unique_ptr<GlyphMasks>& set : sets) {
    if (!set) {
      set = std::make_unique<GlyphMasks>();
      set->key_ = key;
      const QFontMetrics metrics(font);
      set->height_ = metrics.height();
      set->ascent_ = metrics.ascent();
      set->usable_ = QRawFont::fromFont(font).isValid() && set->height_ <= kMaxHeight;
    }
    if (set->key_ == key) return set->usable_ ? set.get() : nullptr;
  }
  return nullptr;
}

void GlyphMasks::prepare(std::string_view text, const QFont& font) {
  QRawFont raw;  // looked up once, and only when a mask is missing
  for (char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    if (c < 32 || c >= 127 || drawn_[c - 32]) continue;
    if (!raw.isValid()) raw = QRawFont::fromFont(font);
    render(c, font, raw);
  }
}

void GlyphMasks::render(int c, const QFont& font, const QRawFont& raw) {
  Mask& m = masks_[c - 32];
  const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(c)));
  const QList<QPointF> advance = raw.advancesForGlyphIndexes(glyph);
  m.advance = advance.isEmpty() ? 0 : qRound(advance.first().x());
  m.width = std::min(kMaxWidth, m.advance + 2 * kPad);
  QImage scratch(kMaxWidth, kMaxHeight, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  {
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(kPad, ascent_, QString(QChar(c)));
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
    if (from < to) {
      if (m.inkTop == m.inkBottom) m.inkTop = y;
      m.inkBottom = y + 1;
    }
  }
  drawn_[c - 32] = true;
}

void ImageRaster::begin(QImage& image, const QRect& clip, QPoint offset) {
  image_ = &image;
  dx_ = offset.x();
  dy_ = offset.y();
  bits_ = image.bits();
  stride_ = image.bytesPerLine();
  bounds_ = image.rect();
  clip_ = clip & bounds_;
  opaque_ = image.format() == QImage::Format_RGB32;
}

void ImageRaster::setClip(const QRect& clip) { clip_ = clip & bounds_; }

void ImageRaster::fill(int left, int top, int width, int height, QRgb colour) {
  if (!image_ || width <= 0 || height <= 0) return;
  // The clip in plain integers, wide enough that no area overflows them: the grid fills
  // thousands of small areas a paint.
  const std::int64_t x0 = std::int64_t{left} + dx_, y0 = std::int64_t{top} + dy_;
  const int l = static_cast<int>(std::max<std::int64_t>(x0, clip_.left()));
  const int r = static_cast<int>(std::min<std::int64_t>(x0 + width, clip_.right() + 1));
  const int t = static_cast<int>(std::max<std::int64_t>(y0, clip_.top()));
  const int b = static_cast<int>(std::min<std::int64_t>(y0 + height, clip_.bottom() + 1));
  if (l >= r || t >= b) return;
  const QRgb pixel = 0xFF000000u | colour;
  QRgb* line = row(t) + l;
  const qsizetype step = stride_ / static_cast<qsizetype>(sizeof(QRgb));
  for (int y = t; y < b; ++y, line += step) std::fill_n(line, r - l, pixel);
}

namespace {

// The smallest integer not below v, for v well inside the int range (pixel positions).
inline int ceilOf(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}

}  // namespace

void ImageRaster::span(int y, double a, double b, QRgb pixel) {
  if (a > b) std::swap(a, b);
  // Pixels whose centre x + 0.5 lies in [a, b); far outside the image is outside the clip.
  a = std::clamp(a, -1e6, 1e6);
  b = std::clamp(b, -1e6, 1e6);
  const int from = std::max(ceilOf(a - 0.5), clip_.left());
  const int to = std::min(ceilOf(b - 0.5), clip_.right() + 1);
  if (to > from) std::fill_n(row(y) + from, to - from, pixel);
}

void ImageRaster::fillTriangle(Point a, Point b, Point c, QRgb colour) {
  // The same pixels as the general rule, by stepping along the edges instead of intersecting
  // every edge with every row: the surface view fills thousands of small triangles a paint.
  if (a.y > b.y) std::swap(a, b);
  if (b.y > c.y) std::swap(b, c);
  if (a.y > b.y) std::swap(a, b);
  if (a.y == c.y) return;
  const QRgb pixel = 0xFF000000u | colour;
  const int top = std::max(a.y, clip_.top()), bottom = std::min(c.y, clip_.bottom() + 1);
  const double longSlope = static_cast<double>(c.x - a.x) / (c.y - a.y);
  for (int y = top; y < bottom; ++y) {
    const double cy = y + 0.5;
    const double x0 = a.x + (cy - a.y) * longSlope;
    const double x1 = cy < b.y ? a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y)
                               : b.x + (cy - b.y) * (c.x - b.x) / static_cast<double>(c.y - b.y);
    span(y, x0, x1, pixel);
  }
}

void ImageRaster::fillPolygon(const Point* drawn, int count, QRgb colour) {
  if (!image_ || count < 3 || count > kMaxPolygonPoints || clip_.isEmpty()) return;
  Point points[kMaxPolygonPoints];
  for (int i = 0; i < count; ++i) points[i] = Point{drawn[i].x + dx_, drawn[i].y + dy_};
  if (count == 3) {
    fillTriangle(points[0], points[1], points[2], colour);
    return;
  }
  int top = points[0].y, bottom = points[0].y;
  for (int i = 1; i < count; ++i) {
    top = std::min(top, points[i].y);
    bottom = std::max(bottom, points[i].y);
  }
  top = std::max(top, clip_.top());
  bottom = std::min(bottom, clip_.bottom() + 1);
  const QRgb pixel = 0xFF000000u | colour;
  double crossings[kMaxPolygonPoints];
  for (int y = top; y < bottom; ++y) {
    // Where the row's pixel centres cross the edges, left to right.
    const double cy = y + 0.5;
    int n = 0;
    for (int i = 0, j = count - 1; i < count; j = i++) {
      const Point a = points[j], b = points[i];
      if ((a.y <= cy) == (b.y <= cy)) continue;
      const double x = a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      int k = n++;
      for (; k > 0 && crossings[k - 1] > x; --k) crossings[k] = crossings[k - 1];
      crossings[k] = x;
    }
    for (int k = 0; k + 1 < n; k += 2) span(y, crossings[k], crossings[k + 1], pixel);
  }
}

#ifdef __SSE2__
namespace {

// v / 255 for 16-bit lanes up to 65535, exact: the high half of v x 0x8081, shifted by 7.
inline __m128i divide255(__m128i v) {
  return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four pixels, each channel a 16-bit lane for two pixels at a time: (s a + d (255 - a) + 127) / 255.
// `a` holds each pixel's coverage in its four bytes.
inline __m128i blendFour(__m128i d, __m128i a, __m128i s16) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127), full = _mm_set1_epi16(255);
  const __m128i alo = _mm_unpacklo_epi8(a, zero), ahi = _mm_unpackhi_epi8(a, zero);
  const __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, alo),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo))), half);
  const __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, ahi),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi))), half);
  return _mm_packus_epi16(divide255(lo), divide255(hi));
}

// The same for black text (invert 0) and white text (invert 0x00FFFFFF, blending the
// inverted pixel toward black): the colour's share vanishes, one product per channel.
inline __m128i blendFourMono(__m128i d, __m128i a, __m128i invert) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127);
  const __m128i t = _mm_xor_si128(d, invert), ia = _mm_xor_si128(a, _mm_set1_epi8(-1));
  const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(ia, zero)), half);
  const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(ia, zero)), half);
  return _mm_xor_si128(_mm_packus_epi16(divide255(lo), divide255(hi)), invert);
}

}  // namespace
#endif

namespace {

bool wideTextsAllowed = true;

}  // namespace

void ImageRaster::allowWideTexts(bool allow) { wideTextsAllowed = allow; }

#ifdef KARVELO_WIDE_TEXT
bool ImageRaster::wideTexts() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available && wideTextsAllowed;
}

namespace {

// What eight pixels of a black or white text need besides the pixels and their coverage.
struct MonoEight {
  __m256i invert, zero, alpha, half, ones, magic, spread;
};

// Eight pixels `d` blended as the four-pixel mono form blends four: `eight` holds their
// coverage bytes.
__attribute__((target("avx2"), always_inline)) inline __m256i monoEight(__m256i d, std::uint64_t eight,
                                                                        const MonoEight& k) {
  const __m256i a = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), k.spread);
  const __m256i t = _mm256_xor_si256(d, k.invert), ia = _mm256_xor_si256(a, k.ones);
  const __m256i lo = _mm256_add_epi16(
      _mm256_mullo_epi16(_mm256_unpacklo_epi8(t, k.zero), _mm256_unpacklo_epi8(ia, k.zero)), k.half);
  const __m256i hi = _mm256_add_epi16(
      _mm256_mullo_epi16(_mm256_unpackhi_epi8(t, k.zero), _mm256_unpackhi_epi8(ia, k.zero)), k.half);
  const __m256i out = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(lo, k.magic), 7),
                                          _mm256_srli_epi16(_mm256_mulhi_epu16(hi, k.magic), 7));
  return _mm256_or_si256(_mm256_xor_si256(out, k.invert), k.alpha);
}

}  // namespace

// The four-pixel mono blend below, eight pixels at a time in 256-bit lanes. Called only where
// the processor has them.
__attribute__((target("avx2"))) void ImageRaster::wideMonoText(int x, int y, std::string_view text,
                                                               QRgb colour, const GlyphMasks& masks) {
  const QRgb rgb = colour & 0x00FFFFFFu;
  MonoEight k;
  k.invert = _mm256_set1_epi32(static_cast<int>(rgb));
  k.zero = _mm256_setzero_si256();
  k.alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  k.half = _mm256_set1_epi16(127);
  k.ones = _mm256_set1_epi8(-1);
  k.magic = _mm256_set1_epi16(static_cast<short>(0x8081));
  // Each of eight coverage bytes into the four bytes of its pixel.
  k.spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                              4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const int rowEnd = bounds_.right() + 1, clipEnd = clip_.right() + 1;
  const int top = std::max(y, clip_.top()), bottom = std::min(y + masks.height(), clip_.bottom() + 1);
  const qsizetype step = stride_ / static_cast<qsizetype>(sizeof(QRgb));
  for (char ch : text) {
    const GlyphMasks::Mask& m = masks.mask(static_cast<unsigned char>(ch));
    const int left = x - GlyphMasks::kPad;
    x += m.advance;
    const int first = std::max(top, y + m.inkTop), last = std::min(bottom, y + m.inkBottom);
    if (first >= last) continue;
    QRgb* pixels = row(first);
    // A character whose mask and a group past it lie inside the clip and the row, in an image
    // without an alpha of its own, needs no clamping and no masking row by row: the cells' texts.
    const bool inside = opaque_ && left >= clip_.left() &&
                        left + GlyphMasks::kMaxWidth + 8 <= std::min(clipEnd, rowEnd);
    for (int my = first - y; my < last - y; ++my, pixels += step) {
      const std::uint8_t* cover = m.coverage[my];
      if (inside) {
        for (int px = left + m.inkFrom[my], to = left + m.inkTo[my]; px < to; px += 8) {
          std::uint64_t eight;  // the mask's rows have room for it
          std::memcpy(&eight, cover + (px - left), sizeof eight);
          __m256i* at = reinterpret_cast<__m256i*>(pixels + px);
          _mm256_storeu_si256(at, monoEight(_mm256_loadu_si256(at), eight, k));
        }
        continue;
      }
      const int from = std::max(left + m.inkFrom[my], clip_.left());
      const int to = std::min(left + m.inkTo[my], clipEnd);
      int px = from;
      for (; px < to && px + 8 <= rowEnd; px += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, cover + (px - left), sizeof eight);
        __m256i* at = reinterpret_cast<__m256i*>(pixels + px);
        const __m256i d = _mm256_loadu_si256(at);
        __m256i out = monoEight(d, eight, k);
        if (px + 8 > to && (px + 8 > clipEnd || !opaque_)) {
          const __m256i mine = _mm256_cmpgt_epi32(_mm256_set1_epi32(to - px), lanes);
          out = _mm256_blendv_epi8(d, out, mine);
        }
        _mm256_storeu_si256(at, out);
      }
      for (; px < to; ++px) {
        const std::uint32_t ia = 255u - cover[px - left], d = pixels[px] ^ rgb;
        std::uint32_t rb = (d & 0x00FF00FFu) * ia + 0x007F007Fu;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        std::uint32_t g = ((d >> 8) & 0xFFu) * ia + 127u;
        g = (g + 1u + (g >> 8)) >> 8;
        pixels[px] = 0xFF000000u | ((rb | (g << 8)) ^ rgb);
      }
    }
  }
}
#else
bool ImageRaster::wideTexts() { return false; }
void ImageRaster::wideMonoText(int, int, std::string_view, QRgb, const GlyphMasks&) {}
#endif

void ImageRaster::text(int x, int y, std::string_view text, QRgb colour,
                       const GlyphMasks& masks) {
  if (!image_ || clip_.isEmpty()) return;
  x += dx_;
  y += dy_;
  const QRgb shade = colour & 0x00FFFFFFu;
  if ((shade == 0 || shade == 0x00FFFFFFu) && wideTexts()) {
    wideMonoText(x, y, text, colour, masks);
    return;
  }
  // Red and blue are blended side by side in one word, green on its own:
  // (s a + t (255 - a) + 127) / 255 per channel, each lane's sum below 65536, the division by
  // 255 exact as (v + 1 + v / 256) / 256 for these sums.
  const std::uint32_t srb = colour & 0x00FF00FFu, sg = colour & 0x0000FF00u;
#ifdef __SSE2__
  const QRgb rgb = colour & 0x00FFFFFFu;
  const bool mono = rgb == 0 || rgb == 0x00FFFFFFu;  // black or white: the usual texts
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3), invert = _mm_set1_epi32(static_cast<int>(rgb));
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128());
  const int rowEnd = bounds_.right() + 1;
#endif
  const int clipEnd = clip_.right() + 1;
  const int top = std::max(y, clip_.top()), bottom = std::min(y + masks.height(), clip_.bottom() + 1);
  for (char ch : text) {
    const GlyphMasks::Mask& m = masks.mask(static_cast<unsigned char>(ch));
    const int left = x - GlyphMasks::kPad;
    const int last = std::min(bottom, y + m.inkBottom);
    for (int py = std::max(top, y + m.inkTop); py < last; ++py) {
      const int my = py - y;
      const int from = std::max(left + m.inkFrom[my], clip_.left());
      const int to = std::min(left + m.inkTo[my], clipEnd);
      const std::uint8_t* cover = m.coverage[my];
      QRgb* pixels = row(py);
      int px = from;
#ifdef __SSE2__
      // Four pixels at a time, every channel in a 16-bit lane: the same sums and rounding. A
      // pixel of coverage 0 comes out as it was, so past `to` a group is put back only where
      // the clip cut the ink short or the image keeps an alpha of its own; only the image's own
      // last pixels of a row go one at a time.
      for (; px < to && px + 4 <= rowEnd; px += 4) {
        std::uint32_t four;  // the mask's rows have room for it
        std::memcpy(&four, cover + (px - left), sizeof four);
        const __m128i a8 = _mm_cvtsi32_si128(static_cast<int>(four));
        const __m128i pairs = _mm_unpacklo_epi8(a8, a8);
        const __m128i a = _mm_unpacklo_epi16(pairs, pairs);  // each coverage in four bytes
        __m128i* at = reinterpret_cast<__m128i*>(pixels + px);
        const __m128i d = _mm_loadu_si128(at);
        __m128i out = _mm_or_si128(mono ? blendFourMono(d, a, invert) : blendFour(d, a, s16), alpha);
        if (px + 4 > to && (px + 4 > clipEnd || !opaque_)) {
          const __m128i mine = _mm_cmpgt_epi32(_mm_set1_epi32(to - px), lanes);
          out = _mm_or_si128(_mm_and_si128(mine, out), _mm_andnot_si128(mine, d));
        }
        _mm_storeu_si128(at, out);
      }
#endif
      for (; px < to; ++px) {
        // No branches: coverage 0 keeps the pixel and 255 gives the colour, exactly.
        const std::uint32_t a = cover[px - left];
        const std::uint32_t d = pixels[px], ia = 255u - a;
        std::uint32_t rb = srb * a + (d & 0x00FF00FFu) * ia + 0x007F007Fu;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        std::uint32_t g = (sg >> 8) * a + ((d >> 8) & 0xFFu) * ia + 127u;
        g = (g + 1u + (g >> 8)) >> 8;
        pixels[px] = 0xFF000000u | rb | (g << 8);
      }
    }
    x += m.advance;
  }
}

}  // namespace platform
