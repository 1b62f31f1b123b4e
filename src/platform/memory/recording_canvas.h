// A canvas that records every operation, for tests and headless rendering checks.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

struct DrawOp {
  enum Kind { FillRect, Text, RaisedEdge, Line, Polyline, Clip, ClearClip, Font, Polygon } kind;
  Rect rect;                  // FillRect, RaisedEdge, Clip; Font: height in bottom, width in right
  Rgb colour;                 // FillRect, Text, Polygon
  Point at;                   // Text position; Line start
  Point to;                   // Line end
  std::string text;           // Text
  unsigned sides = 0;         // RaisedEdge
  Pen pen;                    // Line, Polyline
  std::vector<Point> points;  // Polyline, Polygon
};

class RecordingCanvas final : public Canvas {
 public:
  void fillRect(const Rect& rect, Rgb colour) override;
  void text(int x, int y, std::string_view text, Rgb colour) override;
  void raisedEdge(const Rect& rect, unsigned sides) override;
  void line(Point from, Point to, const Pen& pen) override;
  void polyline(const Point* points, int count, const Pen& pen) override;
  void fillPolygon(const Point* points, int count, Rgb colour) override;
  void setClip(const Rect& rect) override;
  void clearClip() override;
  void setFont(int height, int width) override;

  // First fill whose rectangle is exactly `rect`, or nullptr.
  const DrawOp* fillAt(const Rect& rect) const;
  // First text drawn at (x, y), or nullptr.
  const DrawOp* textAt(int x, int y) const;

  std::vector<DrawOp> ops;
};

}  // namespace platform
