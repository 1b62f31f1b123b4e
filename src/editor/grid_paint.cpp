// Grid painting.
//
// Per-mode rules live in the three cell functions below (cellValue, cellFill, cellText), each a
// switch on the view mode; everything else (order, geometry, edges, headers, the live-point
// value) is shared by modes 0, 2 and 3.
#include "editor/grid_paint.h"

#include <cmath>
#include <cstdio>

#include "editor/editor_context.h"
#include "editor/map_selection.h"
#include "editor/reference_rom.h"
#include "platform/number_text.h"

using platform::Rect;
using platform::Rgb;

namespace {

constexpr Rgb kSelected{0, 0, 192};
constexpr Rgb kWhite{255, 255, 255};

// The four cells around the live operating point and their weights.
struct LiveBlock {
  bool shown = false;  // no live data: no block
  int x = 0, y = 0;
  float fx = 0, fy = 0;

  // Weight of cell [cx][cy], or a negative number outside the block.
  float weight(int cx, int cy) const {
    if (!shown) return -1;
    if (cx == x && cy == y) return (1 - fx) * (1 - fy);
    if (cx == x && cy == y + 1) return (1 - fx) * fy;
    if (cx == x + 1 && cy == y) return fx * (1 - fy);
    if (cx == x + 1 && cy == y + 1) return fx * fy;
    return -1;
  }
};

// What one paint needs to know once, not per cell.
struct PaintContext {
  EditorContext& editor;
  const MapView& view;
  BrushCache& brushes;
  platform::Canvas& canvas;
  LiveBlock live;
  int dx = 0, dy = 0;  // grid pixel to client pixel
  int rpmRow = -1;     // Duty Cycle: the row whose speed is in rpm (one label per row)
  int rpm = 0;
  bool difference = false;  // "Show difference" in the Grid mode: cells show document - reference
  float largest = 0;        // the difference scale's end
};

Rect toClient(const PaintContext& pc, Rect r) {
  return Rect{r.left + pc.dx, r.top + pc.dy, r.right + pc.dx, r.bottom + pc.dy};
}

void fill(PaintContext& pc, const Rect& area, Rgb colour) {
  if (pc.brushes.find(colour) < 0) return;
  pc.canvas.fillRect(toClient(pc, area), colour);
}

// Text on a fill, in the colour that reads best on it.
void textIn(PaintContext& pc, const Rect& area, const char* text, int length, Rgb on) {
  platform::Point at = textOrigin(area, length);
  pc.canvas.text(at.x + pc.dx, at.y + pc.dy, std::string_view(text, length), textColourOn(on));
}

int format2(char (&out)[64], double value) {
  return static_cast<int>(platform::fixedText(value, 2, 2, out, sizeof out));
}

unsigned slotOf(Rgb c) {
  const unsigned key = (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b;
  return (key * 2654435761u) >> 21;  // 11 bits: 2048 slots
}

// Displayed value of cell [x][y].
float cellValue(PaintContext& pc, int x, int y) {
  switch (pc.view.viewMode) {
    case kModeDutyCycle: {
      // The injector's duty cycle in percent: rpm of row y times the cell / 56250.
      if (pc.rpmRow != y) {
        const auto rowLabel = pc.view.functions.rowLabel;
        pc.rpm = rowLabel ? labelNumber(rowLabel(pc.editor, y)) : 0;
        pc.rpmRow = y;
      }
      return static_cast<float>(pc.rpm) * pc.view.grid[x][y] * 0.000017777778f;
    }
    default:
      return pc.difference ? cellDifference(pc.editor.reference, pc.view, x, y) : pc.view.grid[x][y];
  }
}

// The colour a cell showing v takes outside the live block and unselected.
Rgb scaleColour(const PaintContext& pc, float v, std::int32_t mode) {
  return pc.difference ? differenceColour(v, pc.largest) : colourOf(pc.view, v, mode);
}

// The live block's blend toward white, from the mode-0 gradient colour of v.
Rgb liveBlend(const PaintContext& pc, float v, float w, bool selected) {
  Rgb base = scaleColour(pc, v, kModeGrid);
  auto blend = [w](std::uint8_t c) {
    return static_cast<std::uint8_t>(static_cast<int>(c * (1 - w) + 255 * w));
  };
  Rgb c{blend(base.r), blend(base.g), blend(base.b)};
  if (!selected) return c;
  if (pc.view.liveXFraction == 0) return kSelected;
  return Rgb{static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
             static_cast<std::uint8_t>((c.b + 192) / 2)};
}

// Lambda Log's shade of a live-block cell: white at weight 0 to RGB 96, 96, 96 at weight 1.
std::uint8_t lambdaGrey(float w) {
  return static_cast<std::uint8_t>(static_cast<int>((1 - w) * 255 + w * 96));
}

// Fill colour of cell [x][y] showing value v.
Rgb cellFill(PaintContext& pc, int x, int y, float v) {
  const float w = pc.live.weight(x, y);
  const bool selected = showsSelected(pc.view, x, y);
  switch (pc.view.viewMode) {
    case kModeLambdaLog:  // greys by weight in the live block, white elsewhere; no selection
      if (w < 0) return kWhite;
      return Rgb{lambdaGrey(w), lambdaGrey(w), lambdaGrey(w)};
    default:
      if (w < 0) return selected ? kSelected : scaleColour(pc, v, pc.view.viewMode);
      return liveBlend(pc, v, w, selected);
  }
}

// Text of cell [x][y] showing value v; its length, 0 for none.
int cellText(PaintContext& pc, int x, int y, float v, char (&out)[64]) {
  (void)x;
  (void)y;
  switch (pc.view.viewMode) {
    case kModeLambdaLog:  // the value logged at the cell; none when nothing was logged
      if (pc.view.liveLog[x][y] == 0) return 0;
      return format2(out, pc.view.liveLog[x][y]);
    default: return formatCellValue(v, out);
  }
}

// The map value interpolated at the live point, written over the corner of the four live cells.
void liveValue(PaintContext& pc, const Rect& area, int ownTextLength) {
  const MapView& view = pc.view;
  const int lx = pc.live.x, ly = pc.live.y;
  const float fx = pc.live.fx, fy = pc.live.fy;
  const double value = (1 - fy) * ((1 - fx) * view.grid[lx][ly] + fx * view.grid[lx + 1][ly]) +
                       fy * ((1 - fx) * view.grid[lx][ly + 1] + fx * view.grid[lx + 1][ly + 1]);
  char text[64];
  int n = format2(text, value);
  // It stands over the corner of the four cells: its colour reads on their mean fill.
  int r = 0, g = 0, b = 0;
  for (int x = lx; x <= lx + 1; ++x)
    for (int y = ly; y <= ly + 1; ++y) {
      const Rgb c = cellFill(pc, x, y, cellValue(pc, x, y));
      r += c.r;
      g += c.g;
      b += c.b;
    }
  const Rgb mean{static_cast<std::uint8_t>(r / 4), static_cast<std::uint8_t>(g / 4),
                 static_cast<std::uint8_t>(b / 4)};
  platform::Point own = textOrigin(area, ownTextLength);
  pc.canvas.text(own.x - 30 + pc.dx, area.top - 8 + pc.dy, std::string_view(text, n),
                 textColourOn(mean));
}

void paintCells(PaintContext& pc) {
  const MapView& view = pc.view;
  const bool liveInside = pc.live.shown && pc.live.x >= 0 && pc.live.y >= 0;
  char text[64];
  for (int y = 0; y < view.rows; ++y) {
    for (int x = 0; x < view.columns; ++x) {
      const Rect area = cellArea(x, y);
      const float v = cellValue(pc, x, y);
      const Rgb colour = cellFill(pc, x, y, v);
      fill(pc, area, colour);
      const int n = cellText(pc, x, y, v, text);
      if (n > 0) textIn(pc, area, text, n, colour);
      if (liveInside && x == pc.live.x + 1 && y == pc.live.y + 1) liveValue(pc, area, n);
      pc.canvas.raisedEdge(toClient(pc, area),
                           platform::EdgeBottom | platform::EdgeRight | platform::EdgeOuterOnly);
    }
  }
}

// While comparing: a 2-pixel frame inside every cell whose value differs from the reference.
void paintChangeMarks(PaintContext& pc) {
  if (!comparing(pc.editor.reference)) return;
  constexpr int m = kChangedMarkWidth;
  for (int y = 0; y < pc.view.rows; ++y) {
    for (int x = 0; x < pc.view.columns; ++x) {
      if (!cellDiffers(pc.editor.reference, pc.view, x, y)) continue;
      const Rect a = cellArea(x, y);
      fill(pc, Rect{a.left, a.top, a.right, a.top + m}, kChangedMark);
      fill(pc, Rect{a.left, a.bottom - m, a.right, a.bottom}, kChangedMark);
      fill(pc, Rect{a.left, a.top + m, a.left + m, a.bottom - m}, kChangedMark);
      fill(pc, Rect{a.right - m, a.top + m, a.right, a.bottom - m}, kChangedMark);
    }
  }
}

void header(PaintContext& pc, const Rect& area, const char* text) {
  fill(pc, area, platform::kButtonFace);
  pc.canvas.raisedEdge(toClient(pc, area), platform::EdgeAll);
  if (text) {
    int n = 0;
    while (text[n] && n < 63) ++n;
    textIn(pc, area, text, n, platform::kButtonFace);
  }
}

void paintRowHeaders(PaintContext& pc) {
  auto label = pc.view.functions.rowLabel;
  if (!label) return;
  for (int i = -1; i < pc.view.rows; ++i) {
    const char* text = label(pc.editor, i);
    if (text) header(pc, rowHeaderArea(i), text);
  }
}

void paintColumnHeaders(PaintContext& pc) {
  auto label = pc.view.functions.columnLabel;
  if (!label) return;
  for (int i = -1; i < pc.view.columns; ++i) {
    const char* text = label(pc.editor, i);
    const bool boost = pc.editor.mapLabels.boostLabelFlag != 0;
    header(pc, columnHeaderArea(i, 0), boost ? nullptr : text);
    if (i >= 0) header(pc, columnHeaderArea(i, 1), boost ? text : nullptr);
  }
}

}  // namespace

BrushCache::BrushCache() {
  for (std::int16_t& slot : slots_) slot = -1;
}

int BrushCache::find(Rgb colour) {
  static_assert(kSlots == 1 << 11, "slotOf yields 11 bits");
  unsigned slot = slotOf(colour);
  for (;; slot = (slot + 1) & (kSlots - 1)) {
    const int entry = slots_[slot];
    if (entry < 0) break;
    if (colours[entry] == colour) return entry;
  }
  if (count >= kBrushCacheSize) return -1;
  colours[count] = colour;
  slots_[slot] = static_cast<std::int16_t>(count);
  return count++;
}

Rgb textColourOn(Rgb fill) {
  // Black or white, whichever has the higher contrast with the fill: white below a relative
  // luminance of 0.179, where both contrasts are equal.
  static const struct Linear {
    float channel[256];
    Linear() {
      for (int i = 0; i < 256; ++i) {
        const double c = i / 255.0;
        channel[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
      }
    }
  } linear;
  const float luminance = 0.2126f * linear.channel[fill.r] + 0.7152f * linear.channel[fill.g] +
                          0.0722f * linear.channel[fill.b];
  return luminance < 0.179f ? kWhite : Rgb{};
}

int formatCellValue(float value, char* out) {
  // A float has 24 significant bits, so value x 100 is exact in a double and rounding it to
  // the nearest integer (ties to even) gives the digits printf gives. Huge values, infinities
  // and NaN go the long way.
  const double scaled = static_cast<double>(value) * 100.0;
  if (!(std::fabs(scaled) < 1e15))
    return static_cast<int>(platform::fixedText(static_cast<double>(value), 2, 2, out, 64));
  long long units = std::llrint(std::fabs(scaled));
  char digits[24];
  int d = 0;
  do {
    digits[d++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0 || d < 3);
  int n = 0;
  if (std::signbit(value)) out[n++] = '-';
  while (d > 2) out[n++] = digits[--d];
  out[n++] = '.';
  out[n++] = digits[1];
  out[n++] = digits[0];
  out[n] = '\0';
  return n;
}

Rect cellArea(int x, int y) {
  return Rect{kHeaderWidth + kCellWidth * x, kHeaderHeight + kCellHeight * y,
              kHeaderWidth + kCellWidth * (x + 1), kHeaderHeight + kCellHeight * (y + 1)};
}

Rect columnHeaderArea(int x, int headerRow) {
  const int top = headerRow * kCellHeight;
  if (x < 0) return Rect{0, top, kHeaderWidth, top + kCellHeight};
  return Rect{kHeaderWidth + kCellWidth * x, top, kHeaderWidth + kCellWidth * (x + 1),
              top + kCellHeight};
}

Rect rowHeaderArea(int y) {
  if (y < 0) return Rect{0, kCellHeight, kHeaderWidth, kHeaderHeight};
  return Rect{0, kHeaderHeight + kCellHeight * y, kHeaderWidth,
              kHeaderHeight + kCellHeight * (y + 1)};
}

platform::Point textOrigin(const Rect& area, int length) {
  int indent = (54 - 6 * length) / 2;
  if (indent < 0) indent = 0;
  return platform::Point{area.left + indent, area.top + 2};
}

int gridContentWidth(const MapView& view) { return kCellWidth * view.columns + kHeaderWidth; }

int gridContentHeight(const MapView& view) { return kCellHeight * view.rows + kHeaderHeight; }

void gridResized(MapView& view, int clientWidth, int clientHeight) {
  view.clientWidth = clientWidth;
  view.clientHeight = clientHeight;
  if (gridContentWidth(view) < clientWidth) view.scrollX = 0;
  const int lowest = clientHeight - gridContentHeight(view);  // the furthest the rows may go up
  if (lowest >= 0) view.scrollY = 0;
  else if (view.scrollY < lowest) view.scrollY = lowest;
}

int gridScrollPosition(int action, int p, int thumb, int maximum) {
  switch (action) {
    case kScrollLineLeft: p -= 1; break;
    case kScrollLineRight: p += 1; break;
    case kScrollPageLeft: p -= 2; break;
    case kScrollPageRight: p += 2; break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: p = thumb; break;
    case kScrollLeftEnd: p = 0; break;
    default: break;
  }
  if (p > maximum) p = maximum;
  return p < 0 ? 0 : p;
}

void gridScrolledTo(MapView& view, int position) { view.scrollX = -position; }

void gridScrolledDownTo(MapView& view, int position) { view.scrollY = -position; }

void paintGrid(EditorContext& editor, const MapView& view, BrushCache& brushes,
               platform::Canvas& canvas) {
  PaintContext pc{editor, view, brushes, canvas, {}, view.scrollX, view.scrollY};
  pc.live.shown = view.liveShown;
  pc.live.x = view.liveX;
  pc.live.y = view.liveY;
  pc.live.fx = view.liveXFraction / 255.0f;
  pc.live.fy = view.liveYFraction / 255.0f;
  pc.difference =
      comparing(editor.reference) && editor.reference.showDifference && view.viewMode == kModeGrid;
  if (pc.difference) pc.largest = largestDifference(editor.reference, view);
  paintCells(pc);
  paintChangeMarks(pc);
  paintRowHeaders(pc);
  paintColumnHeaders(pc);
}
