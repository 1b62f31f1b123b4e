// The grid window's picture as a draw list: cells with their fill colours and values, the
// live operating point, raised edges, and the row and column headers. Modes 0, 2 and 3; the
// "2D" mode paints a plot instead (plot_paint.h).
#pragma once

#include <cstdint>

#include "editor/map_view.h"
#include "platform/canvas.h"
#include "platform/controls.h"

struct EditorContext;

// One solid brush per distinct colour, kept for the life of the program: a colour is found by
// exact match in entry order; an unknown one takes the next entry while there is room. With the
// table full an unknown colour has no brush, and its area is left unfilled.
inline constexpr int kBrushCacheSize = 1024;

struct BrushCache {
  BrushCache();

  platform::Rgb colours[kBrushCacheSize];
  std::int32_t count = 0;

  // The entry of `colour`, made when missing; -1 when the table is full.
  int find(platform::Rgb colour);

 private:
  // Where each known colour's entry is, so a lookup does not walk the table: open addressing
  // over twice the entries, -1 for a free slot. Finds the same entry the walk would.
  static constexpr int kSlots = 2 * kBrushCacheSize;
  std::int16_t slots_[kSlots];
};

// The colour of text on `fill`: black, or white where black would not stand out.
platform::Rgb textColourOn(platform::Rgb fill);

// "%2.2f" of a single-precision value into `out` (at least 64 bytes); its length.
int formatCellValue(float value, char* out);

// Grid-pixel areas of the headers and cells (row or column -1 is the corner).
platform::Rect cellArea(int x, int y);
platform::Rect columnHeaderArea(int x, int headerRow);  // headerRow 0 or 1
platform::Rect rowHeaderArea(int y);

// Where a text of `length` characters starts in an area: centred by 6 pixels per character.
platform::Point textOrigin(const platform::Rect& area, int length);

// The horizontal scroll bar of a grid window. Sizing: content width 60 per column plus the row
// headers; when the content is narrower than the window the view scrolls back to 0. The
// vertical one, shown while the window is shorter than the grid: content height 20 per row
// plus the two header rows; a window tall enough scrolls back to the top.
int gridContentWidth(const MapView& view);
int gridContentHeight(const MapView& view);
void gridResized(MapView& view, int clientWidth, int clientHeight);
// The bar's new position for an action from position p (thumb: the thumb's value); the view
// then draws from -position. A line moves one pixel, a page two. The result is kept within
// 0 .. maximum, the last position the bar can take.
int gridScrollPosition(int action, int p, int thumb, int maximum);
void gridScrolledTo(MapView& view, int position);
// The vertical bar at `position` pixels from the top: the rows drawn from -position.
void gridScrolledDownTo(MapView& view, int position);

// Paints `view` in client pixels (grid pixels shifted by the view's scroll) in its current mode.
// Every fill goes through `brushes`.
void paintGrid(EditorContext& editor, const MapView& view, BrushCache& brushes,
               platform::Canvas& canvas);
