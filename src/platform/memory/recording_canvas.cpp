// Recording canvas.
#include "platform/memory/recording_canvas.h"

namespace platform {

// Turns every drawing call into one DrawOp appended to ops, so clip and font changes stand in
// sequence before the drawings they affect, and nothing is clipped or painted. The initialisers
// are positional and must follow DrawOp's field order. Lookups scan from the oldest entry and
// return pointers into ops, which stay valid only until the vector grows or is cleared.
void RecordingCanvas::fillRect(const Rect& rect, Rgb colour) {
  DrawOp op{DrawOp::FillRect, rect, colour, {}, {}, {}, 0, {}, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::text(int x, int y, std::string_view text, Rgb colour) {
  DrawOp op{DrawOp::Text, {}, colour, {x, y}, {}, std::string(text), 0, {}, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::raisedEdge(const Rect& rect, unsigned sides) {
  DrawOp op{DrawOp::RaisedEdge, rect, {}, {}, {}, {}, sides, {}, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::line(Point from, Point to, const Pen& pen) {
  DrawOp op{DrawOp::Line, {}, {}, from, to, {}, 0, pen, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::polyline(const Point* points, int count, const Pen& pen) {
  DrawOp op{DrawOp::Polyline, {}, {}, {}, {}, {}, 0, pen, {}};
  // The points are copied, so the caller's array need not outlive the call; a count of zero or
  // less still records the op, with no points.
  if (count > 0) op.points.assign(points, points + count);
  ops.push_back(std::move(op));
}

void RecordingCanvas::fillPolygon(const Point* points, int count, Rgb colour) {
  DrawOp op{DrawOp::Polygon, {}, colour, {}, {}, {}, 0, {}, {}};
  if (count > 0) op.points.assign(points, points + count);
  ops.push_back(std::move(op));
}

void RecordingCanvas::setClip(const Rect& rect) {
  DrawOp op{DrawOp::Clip, rect, {}, {}, {}, {}, 0, {}, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::clearClip() {
  DrawOp op{DrawOp::ClearClip, {}, {}, {}, {}, {}, 0, {}, {}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::setFont(int height, int width) {
  // The size travels in the rectangle: height 16 and width 7 become {0, 0, 7, 16}.
  DrawOp op{DrawOp::Font, {0, 0, width, height}, {}, {}, {}, {}, 0, {}, {}};
  ops.push_back(std::move(op));
}

const DrawOp* RecordingCanvas::fillAt(const Rect& rect) const {
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::FillRect && op.rect == rect) return &op;
  return nullptr;
}

const DrawOp* RecordingCanvas::textAt(int x, int y) const {
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Text && op.at == Point{x, y}) return &op;
  return nullptr;
}

}  // namespace platform
