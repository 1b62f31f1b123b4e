// Drawing operations that painting code emits. The Qt canvas forwards them to a painter;
// the recording canvas keeps them so tests can check colours and texts without pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Edges are exclusive on the right and bottom, as the desktop's rectangles are.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };

struct Pen {
  Rgb colour;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum EdgeSide : unsigned { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8, EdgeAll = 15 };
// With the sides: only the edge's outer line, one pixel wide (a cell's edge); without it the
// edge has its outer and inner line (a header's).
inline constexpr unsigned EdgeOuterOnly = 16;

inline constexpr int kMaxPolygonPoints = 8;

// The system's button-face colour, used for headers and page backgrounds.
inline constexpr Rgb kButtonFace{240, 240, 240};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fillRect(const Rect& rect, Rgb colour) = 0;
  // Text with its top-left corner at (x, y), transparent background.
  virtual void text(int x, int y, std::string_view text, Rgb colour = {}) = 0;
  virtual void raisedEdge(const Rect& rect, unsigned sides) = 0;
  virtual void line(Point from, Point to, const Pen& pen) = 0;
  virtual void polyline(const Point* points, int count, const Pen& pen) = 0;
  // A filled polygon without outline (even-odd rule), `count` points, at most kMaxPolygonPoints.
  // Canvases that cannot fill leave it out.
  virtual void fillPolygon(const Point* points, int count, Rgb colour) {
    (void)points; (void)count; (void)colour;
  }
  // Later operations draw only inside `rect`, until clearClip (the graph panels cut to size).
  virtual void setClip(const Rect& rect) { (void)rect; }
  virtual void clearClip() {}
  // Font of later text: character height and average width in pixels, sans serif, normal
  // weight (the graph panels' label font). Until set, the UI font.
  virtual void setFont(int height, int width) { (void)height; (void)width; }
};

}  // namespace platform
