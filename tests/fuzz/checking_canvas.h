// A canvas for fuzz targets that traps on unbounded coordinates, over-long polylines and
// paints that do not end.
#pragma once

#include <cstdlib>
#include <string_view>

#include "livedata/graph_overlay.h"
#include "platform/canvas.h"

class CheckingCanvas final : public platform::Canvas {
 public:
  void fillRect(const platform::Rect& r, platform::Rgb) override { rect(r); }
  void text(int x, int y, std::string_view, platform::Rgb) override { point({x, y}); }
  void raisedEdge(const platform::Rect& r, unsigned) override { rect(r); }
  void line(platform::Point a, platform::Point b, const platform::Pen&) override {
    point(a);
    point(b);
  }
  void polyline(const platform::Point* p, int count, const platform::Pen&) override {
    if (count < 2 || count > kGraphHistoryLength + 1) __builtin_trap();
    for (int i = 0; i < count; ++i) point(p[i]);
  }
  void setClip(const platform::Rect& r) override { rect(r); }

 private:
  void point(platform::Point p) {
    if (std::abs(p.x) > (1 << 20) || std::abs(p.y) > (1 << 20)) __builtin_trap();
    if (++ops > 200000) __builtin_trap();  // a paint has a bound
  }
  void rect(const platform::Rect& r) {
    point({r.left, r.top});
    point({r.right, r.bottom});
  }
  long ops = 0;
};
