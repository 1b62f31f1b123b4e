// One-pixel solid lines drawn straight into the image, pixel for pixel as the toolkit's aliased
// thin-line stroker draws them: 26.6 fixed-point end points, a 16.16 step along the major axis,
// half-pixel square caps, and the same joins between the segments of a polyline (a pixel shared
// with the previous segment is not drawn twice, a corner pixel the step would skip is added).
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/qt/image_raster.h"

namespace platform {

namespace {

enum Caps : int { kNoCaps = 0, kCapBegin = 1, kCapEnd = 2 };
enum Direction : int {
  kNoDirection = 0, kTopToBottom = 1, kBottomToTop = 2, kLeftToRight = 4, kRightToLeft = 8,
  kVerticalMask = 3, kHorizontalMask = 12,
};

int swapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

// A square cap reaches half a pixel beyond the end point; at the start the minor axis follows.
void capAdjust(int caps, int& from, int& to, int& minor, int step) {
  if (caps & kCapBegin) {
    from -= 32;
    minor -= step >> 1;
  }
  if (caps & kCapEnd) to += 32;
}

int fixedDiv(int a, int b) { return static_cast<int>(static_cast<long long>(a) * 65536 / b); }

}  // namespace

// What one stroke carries from segment to segment.
struct ImageRaster::Stroke {
  QRgb pixel = 0;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // the image, a pixel wider on each side
  int lastX = INT_MIN, lastY = INT_MIN;           // the last pixel drawn, INT_MIN for none
  int lastDir = kNoDirection;
  bool lastAxisAligned = false;
};

void ImageRaster::plot(int x, int y, QRgb pixel) {
  if (x < clip_.left() || x > clip_.right() || y < clip_.top() || y > clip_.bottom()) return;
  row(y)[x] = pixel;
}

bool ImageRaster::clipSegment(Stroke& s, double& x1, double& y1, double& x2, double& y2) {
  // In floating point, so that far-away points cannot overflow the fixed-point steps; the end
  // clipped away forgets the last pixel.
  if (x1 < s.xmin) {
    if (x2 <= s.xmin) return s.lastX = INT_MIN, true;
    y1 += (y2 - y1) / (x2 - x1) * (s.xmin - x1);
    x1 = s.xmin;
  } else if (x1 > s.xmax) {
    if (x2 >= s.xmax) return s.lastX = INT_MIN, true;
    y1 += (y2 - y1) / (x2 - x1) * (s.xmax - x1);
    x1 = s.xmax;
  }
  if (x2 < s.xmin) {
    s.lastX = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (s.xmin - x2);
    x2 = s.xmin;
  } else if (x2 > s.xmax) {
    s.lastX = INT_MIN;
    y2 += (y2 - y1) / (x2 - x1) * (s.xmax - x2);
    x2 = s.xmax;
  }
  if (y1 < s.ymin) {
    if (y2 <= s.ymin) return s.lastX = INT_MIN, true;
    x1 += (x2 - x1) / (y2 - y1) * (s.ymin - y1);
    y1 = s.ymin;
  } else if (y1 > s.ymax) {
    if (y2 >= s.ymax) return s.lastX = INT_MIN, true;
    x1 += (x2 - x1) / (y2 - y1) * (s.ymax - y1);
    y1 = s.ymax;
  }
  if (y2 < s.ymin) {
    s.lastX = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (s.ymin - y2);
    y2 = s.ymin;
  } else if (y2 > s.ymax) {
    s.lastX = INT_MIN;
    x2 += (x2 - x1) / (y2 - y1) * (s.ymax - y2);
    y2 = s.ymax;
  }
  return false;
}

void ImageRaster::strokeSegment(Stroke& s, double rx1, double ry1, double rx2, double ry2, int caps) {
  if (clipSegment(s, rx1, ry1, rx2, ry2)) return;
  int x1 = static_cast<int>(rx1 * 64.0), y1 = static_cast<int>(ry1 * 64.0);
  int x2 = static_cast<int>(rx2 * 64.0), y2 = static_cast<int>(ry2 * 64.0);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // One routine for both axes: "major" runs one pixel a step, "minor" follows in 16.16.
  const bool steep = dx < dy;
  if (!steep && dx == 0) return;
  int a1 = steep ? y1 : x1, a2 = steep ? y2 : x2, b1 = steep ? x1 : y1, b2 = steep ? x2 : y2;
  int dir = steep ? kTopToBottom : kLeftToRight;
  bool swapped = false;
  if (a1 > a2) {
    swapped = true;
    std::swap(a1, a2);
    std::swap(b1, b2);
    caps = swapCaps(caps);
    dir = steep ? kBottomToTop : kRightToLeft;
  }
  const int inc = fixedDiv(b2 - b1, a2 - a1);
  int b = b1 * (1 << 10);
  // Turning back along the same axis: the turn gets a cap.
  if ((s.lastDir ^ (steep ? kVerticalMask : kHorizontalMask)) == dir)
    caps |= swapped ? kCapEnd : kCapBegin;
  capAdjust(caps, a1, a2, b, inc);
  int as = (a1 + 32) >> 6, ae = (a2 + 32) >> 6;
  if (as == ae) return;
  const int round = inc > 0 ? 32 : 0;
  b += (((as << 6) + round - a1) * inc) >> 6;
  // First and last pixel, in the order the segment runs, for the join with the previous one.
  int firstA = as, firstB = b >> 16;
  int lastA = ae - 1, lastB = (b + (ae - as - 1) * inc) >> 16;
  if (swapped) {
    std::swap(firstA, lastA);
    std::swap(firstB, lastB);
  }
  const int firstX = steep ? firstB : firstA, firstY = steep ? firstA : firstB;
  const bool axisAligned = std::abs(inc) < (1 << 14);
  if (s.lastX > INT_MIN) {
    if (firstX == s.lastX && firstY == s.lastY) {
      // the previous segment drew it
      if (swapped) {
        --ae;
      } else {
        ++as;
        b += inc;
      }
    } else if (s.lastDir != dir &&
               ((axisAligned && s.lastAxisAligned && s.lastX != firstX && s.lastY != firstY) ||
                std::abs(s.lastX - firstX) > 1 || std::abs(s.lastY - firstY) > 1)) {
      // a corner the steps would leave open
      if (swapped) {
        ++ae;
      } else {
        --as;
        b -= inc;
      }
    } else if (s.lastDir == dir && std::abs(s.lastX - firstX) <= 1 &&
               std::abs(s.lastY - firstY) > 1) {
      b += inc >> 1;
      lastB = swapped ? (b >> 16) : ((b + (ae - as - 1) * inc) >> 16);
    }
  }
  s.lastDir = dir;
  s.lastAxisAligned = axisAligned;
  do {
    if (steep)
      plot(b >> 16, as, s.pixel);
    else
      plot(as, b >> 16, s.pixel);
    b += inc;
  } while (++as < ae);
  s.lastX = steep ? lastB : lastA;
  s.lastY = steep ? lastA : lastB;
}

ImageRaster::Stroke ImageRaster::startStroke(QRgb colour) const {
  Stroke s;
  s.pixel = 0xFF000000u | colour;
  s.xmin = bounds_.left() - 1;
  s.xmax = bounds_.right() + 2;
  s.ymin = bounds_.top() - 1;
  s.ymax = bounds_.bottom() + 2;
  return s;
}

void ImageRaster::line(Point from, Point to, QRgb colour) {
  if (!image_ || clip_.isEmpty()) return;
  from = Point{from.x + dx_, from.y + dy_};
  to = Point{to.x + dx_, to.y + dy_};
  if (from == to) {
    plot(from.x, from.y, 0xFF000000u | colour);  // a line of no length is its one pixel
    return;
  }
  Stroke s = startStroke(colour);
  strokeSegment(s, from.x, from.y, to.x, to.y, kCapBegin | kCapEnd);
}

bool ImageRaster::polyline(const Point* points, int count, QRgb colour) {
  if (!image_ || count < 2) return true;
  if (count > 2) {
    // A closed line joins its ends without caps, and an open one that ends running left or up
    // ends differently; the painter draws those.
    const Point first = points[0], last = points[count - 1], before = points[count - 2];
    if (first == last) return false;
    const int dx = last.x - before.x, dy = last.y - before.y;
    if (std::abs(dx) < std::abs(dy) ? dy < 0 : dx < 0) return false;
  }
  if (clip_.isEmpty()) return true;
  Stroke s = startStroke(colour);
  int caps = kCapBegin;
  for (int i = 1; i < count; ++i) {
    if (i == count - 1) caps |= kCapEnd;
    strokeSegment(s, points[i - 1].x + dx_, points[i - 1].y + dy_, points[i].x + dx_,
                  points[i].y + dy_, caps);
    caps = kNoCaps;
  }
  return true;
}

}  // namespace platform
