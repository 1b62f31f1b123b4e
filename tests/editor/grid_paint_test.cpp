// Grid painting as a draw list: cells, selection and drag, live block, headers, brush cache,
// and the scroll rules of the grid window.
#include "editor/grid_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "editor/editor_parts.h"
#include "platform/memory/recording_canvas.h"

namespace {

using platform::DrawOp;
using platform::Rect;
using platform::RecordingCanvas;
using platform::Rgb;

// Row labels "R0", "R1", ... and the corner "RPM"; column labels alternate vacuum and boost.
const char* testRowLabel(EditorContext& editor, int i) {
  if (i < 0) return "RPM";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "R%d", i);
  return editor.mapLabels.text;
}

const char* testColumnLabel(EditorContext& editor, int i) {
  editor.mapLabels.boostLabelFlag = i >= 1 ? 1 : 0;  // column 0 vacuum, the others boost
  if (i < 0) return "in/Hg";
  std::snprintf(editor.mapLabels.text, sizeof editor.mapLabels.text, "C%d", i);
  return editor.mapLabels.text;
}

class GridPaintTest : public ::testing::Test {
 protected:
  GridPaintTest() : parts(std::make_unique<EditorParts>()), view(parts->views[kFuelLo]) {
    setUpMapViews(parts->editor);
    view.functions.rowLabel = testRowLabel;
    view.functions.columnLabel = testColumnLabel;
    view.columns = 3;
    view.rows = 2;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 2; ++y) view.grid[x][y] = 100.0f * x + 10.0f * y;
    view.liveX = 20;  // far outside the bound map: no live block
    view.liveY = 20;
  }

  RecordingCanvas paint() {
    RecordingCanvas canvas;
    paintGrid(parts->editor, view, brushes, canvas);
    return canvas;
  }

  static Rect cell(int x, int y) { return Rect{60 + 60 * x, 40 + 20 * y, 120 + 60 * x, 60 + 20 * y}; }

  std::unique_ptr<EditorParts> parts;
  MapView& view;
  BrushCache brushes;
};

TEST_F(GridPaintTest, CellsInRowOrderWithGradientTextAndBottomRightEdges) {
  RecordingCanvas canvas = paint();
  // Cells come first, row by row: fill, text, edge for each.
  ASSERT_GE(canvas.ops.size(), 18u);
  const int order[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  for (int i = 0; i < 6; ++i) {
    const int x = order[i][0], y = order[i][1];
    const DrawOp& fill = canvas.ops[3 * i];
    ASSERT_EQ(fill.kind, DrawOp::FillRect) << i;
    EXPECT_EQ(fill.rect, cell(x, y));
    EXPECT_EQ(fill.colour, colourOf(view, view.grid[x][y], kModeGrid));
    const DrawOp& text = canvas.ops[3 * i + 1];
    ASSERT_EQ(text.kind, DrawOp::Text);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%2.2f", view.grid[x][y]);
    EXPECT_EQ(text.text, expected);
    // Centred by 6 pixels a character, 2 below the top.
    const int n = static_cast<int>(text.text.size());
    EXPECT_EQ(text.at, (platform::Point{cell(x, y).left + (54 - 6 * n) / 2, cell(x, y).top + 2}));
    const DrawOp& edge = canvas.ops[3 * i + 2];
    ASSERT_EQ(edge.kind, DrawOp::RaisedEdge);
    EXPECT_EQ(edge.rect, cell(x, y));
    // The outer raised edge alone: one pixel, not the header's two.
    EXPECT_EQ(edge.sides,
              unsigned(platform::EdgeBottom | platform::EdgeRight | platform::EdgeOuterOnly));
  }
}

TEST_F(GridPaintTest, TextStandsOutOnEveryFill) {
  // Light fills take black text; the selection's navy, dark gradient ends and the darkest
  // live-log grey take white.
  struct Case {
    Rgb fill, text;
  } cases[] = {
      {{255, 255, 255}, {0, 0, 0}},   {{240, 240, 240}, {0, 0, 0}},     {{0, 0, 192}, {255, 255, 255}},
      {{90, 60, 230}, {255, 255, 255}}, {{255, 255, 0}, {0, 0, 0}},     {{96, 96, 96}, {255, 255, 255}},
      {{200, 60, 120}, {255, 255, 255}},  {{0, 160, 0}, {0, 0, 0}},         {{0, 0, 0}, {255, 255, 255}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textColourOn(c.fill), c.text) << int(c.fill.r) << "," << int(c.fill.g) << "," << int(c.fill.b);
  // Every cell's text is drawn in the colour for its own fill: the selected cell's in white.
  view.selection[1][0] = 1;
  RecordingCanvas canvas = paint();
  for (int x = 0; x < view.columns; ++x)
    for (int y = 0; y < view.rows; ++y) {
      const DrawOp* fill = canvas.fillAt(cell(x, y));
      ASSERT_NE(fill, nullptr);
      const DrawOp* text = nullptr;
      for (const DrawOp& op : canvas.ops)
        if (op.kind == DrawOp::Text && op.at.y == cell(x, y).top + 2 && op.at.x >= cell(x, y).left &&
            op.at.x < cell(x, y).right)
          text = &op;
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->colour, textColourOn(fill->colour)) << x << "," << y;
    }
  EXPECT_EQ(textColourOn(canvas.fillAt(cell(1, 0))->colour), (Rgb{255, 255, 255}));
}

TEST_F(GridPaintTest, TextOriginCentresAndNeverGoesLeftOfTheArea) {
  const Rect area{60, 40, 120, 60};
  EXPECT_EQ(textOrigin(area, 4), (platform::Point{60 + 15, 42}));  // "0.00"
  EXPECT_EQ(textOrigin(area, 5), (platform::Point{60 + 12, 42}));  // "10.00"
  EXPECT_EQ(textOrigin(area, 9), (platform::Point{60, 42}));
  EXPECT_EQ(textOrigin(area, 20), (platform::Point{60, 42}));
}

TEST_F(GridPaintTest, SelectionShowsBlueAndADragShowsItsCellsToggled) {
  view.selection[0][0] = 1;
  view.selection[1][0] = 1;
  // A drag from cell [1][0] to cell [2][1]: [1][0] toggles off, [2][0], [1][1], [2][1] on.
  view.dragAnchorX = 60 + 60 * 1 + 5;
  view.dragAnchorY = 40 + 5;
  view.dragPointX = 60 + 60 * 2 + 5;
  view.dragPointY = 40 + 20 + 5;
  RecordingCanvas canvas = paint();
  const Rgb blue{0, 0, 192};
  const bool shown[3][2] = {{true, false}, {false, true}, {true, true}};
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) {
      const DrawOp* fill = canvas.fillAt(cell(x, y));
      ASSERT_NE(fill, nullptr);
      if (shown[x][y])
        EXPECT_EQ(fill->colour, blue) << x << "," << y;
      else
        EXPECT_EQ(fill->colour, colourOf(view, view.grid[x][y], kModeGrid)) << x << "," << y;
    }
}

TEST_F(GridPaintTest, NoLiveBlockOrValueBeforeAReading) {
  // The live fields start at the first cell, but no poll has stored them yet.
  view.liveX = 0;
  view.liveY = 0;
  view.liveXFraction = 51;
  RecordingCanvas canvas = paint();
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      EXPECT_EQ(canvas.fillAt(cell(x, y))->colour, colourOf(view, view.grid[x][y], kModeGrid));
  const int own = (54 - 6 * 6) / 2;
  EXPECT_EQ(canvas.textAt(cell(1, 1).left + own - 30, cell(1, 1).top - 8), nullptr);
}

TEST_F(GridPaintTest, LiveBlockBlendsTowardWhiteAndShowsTheInterpolatedValue) {
  view.liveX = 0;
  view.liveShown = true;  // a poll stored the live fields
  view.liveY = 0;
  view.liveXFraction = 51;   // fx 0.2
  view.liveYFraction = 102;  // fy 0.4
  RecordingCanvas canvas = paint();
  const float fx = 51 / 255.0f, fy = 102 / 255.0f;
  const float weights[2][2] = {{(1 - fx) * (1 - fy), (1 - fx) * fy}, {fx * (1 - fy), fx * fy}};
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) {
      const float w = weights[x][y];
      const Rgb base = colourOf(view, view.grid[x][y], kModeGrid);
      auto ch = [w](std::uint8_t c) { return std::uint8_t(int(c * (1 - w) + 255 * w)); };
      const DrawOp* fill = canvas.fillAt(cell(x, y));
      ASSERT_NE(fill, nullptr);
      EXPECT_EQ(fill->colour, (Rgb{ch(base.r), ch(base.g), ch(base.b)})) << x << "," << y;
    }
  // Outside the block the plain gradient.
  EXPECT_EQ(canvas.fillAt(cell(2, 0))->colour, colourOf(view, view.grid[2][0], kModeGrid));
  // The live value sits 30 left of cell [1][1]'s own text and 8 above the cell.
  const double value = (1 - fy) * ((1 - fx) * view.grid[0][0] + fx * view.grid[1][0]) +
                       fy * ((1 - fx) * view.grid[0][1] + fx * view.grid[1][1]);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%2.2f", value);
  const int own = (54 - 6 * 6) / 2;  // "110.00"
  const DrawOp* text = canvas.textAt(cell(1, 1).left + own - 30, cell(1, 1).top - 8);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, expected);
}

TEST_F(GridPaintTest, SelectedLiveCellsMixWithTheSelectionBlue) {
  view.liveX = 0;
  view.liveShown = true;  // a poll stored the live fields
  view.liveY = 0;
  view.selection[0][0] = 1;
  view.liveYFraction = 0;
  struct Case {
    std::uint8_t fx;
    bool plainBlue;
  };
  for (Case c : {Case{0, true}, Case{128, false}}) {
    view.liveXFraction = c.fx;
    RecordingCanvas canvas = paint();
    const DrawOp* fill = canvas.fillAt(cell(0, 0));
    ASSERT_NE(fill, nullptr);
    if (c.plainBlue) {
      EXPECT_EQ(fill->colour, (Rgb{0, 0, 192}));
      continue;
    }
    const float w = (1 - c.fx / 255.0f);
    const Rgb base = colourOf(view, view.grid[0][0], kModeGrid);
    auto ch = [w](std::uint8_t v) { return int(v * (1 - w) + 255 * w); };
    EXPECT_EQ(fill->colour, (Rgb{std::uint8_t(ch(base.r) / 2), std::uint8_t(ch(base.g) / 2),
                                 std::uint8_t((ch(base.b) + 192) / 2)}));
  }
}

TEST_F(GridPaintTest, HeadersAfterCellsWithTheBoostFlagChoosingTheRow) {
  RecordingCanvas canvas = paint();
  const Rgb face = platform::kButtonFace;
  // Row headers: corner at 20..40 with "RPM", then one per row.
  const DrawOp* corner = canvas.fillAt(Rect{0, 20, 60, 40});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->colour, face);
  ASSERT_NE(canvas.textAt(0 + (54 - 18) / 2, 22), nullptr);
  EXPECT_EQ(canvas.textAt((54 - 18) / 2, 22)->text, "RPM");
  EXPECT_EQ(canvas.textAt((54 - 12) / 2, 62)->text, "R1");
  // Column corner: vacuum flag, text in the top row.
  EXPECT_EQ(canvas.textAt((54 - 30) / 2, 2)->text, "in/Hg");
  // Column 0 (flag 0): text in the first header row; columns 1 and 2 (flag 1): second row.
  EXPECT_EQ(canvas.textAt(60 + (54 - 12) / 2, 2)->text, "C0");
  EXPECT_EQ(canvas.textAt(60 + (54 - 12) / 2, 22), nullptr);
  EXPECT_EQ(canvas.textAt(120 + (54 - 12) / 2, 2), nullptr);
  EXPECT_EQ(canvas.textAt(120 + (54 - 12) / 2, 22)->text, "C1");
  // Both header rows of every column are filled and edged all round.
  int edged = 0;
  for (const DrawOp& op : canvas.ops)
    if (op.kind == DrawOp::RaisedEdge && op.sides == unsigned(platform::EdgeAll)) ++edged;
  EXPECT_EQ(edged, (1 + 2) + (1 + 2 * 3));  // row corner + rows, column corner + 2 per column
  for (int x = 0; x < 3; ++x) {
    ASSERT_NE(canvas.fillAt(Rect{60 + 60 * x, 0, 120 + 60 * x, 20}), nullptr);
    ASSERT_NE(canvas.fillAt(Rect{60 + 60 * x, 20, 120 + 60 * x, 40}), nullptr);
  }
  // The first header fill comes after the last cell's edge.
  std::size_t firstHeader = 0;
  while (firstHeader < canvas.ops.size() && canvas.ops[firstHeader].colour != face) ++firstHeader;
  EXPECT_EQ(firstHeader, 18u);
}

TEST_F(GridPaintTest, ViewWithoutLabelFunctionsDrawsNoHeaders) {
  view.functions.rowLabel = nullptr;
  view.functions.columnLabel = nullptr;
  EXPECT_EQ(paint().ops.size(), 18u);
}

TEST_F(GridPaintTest, ScrollShiftsEveryOperation) {
  view.scrollX = -70;
  RecordingCanvas canvas = paint();
  EXPECT_NE(canvas.fillAt(Rect{60 - 70, 40, 120 - 70, 60}), nullptr);
  EXPECT_EQ(canvas.fillAt(cell(0, 0)), nullptr);
  EXPECT_EQ(canvas.textAt((54 - 18) / 2 - 70, 22)->text, "RPM");
}

TEST_F(GridPaintTest, FullBrushCacheLeavesUnknownColoursUnfilled) {
  // Fill the cache with colours no cell uses, except the one of cell [0][0].
  const Rgb kept = colourOf(view, view.grid[0][0], kModeGrid);
  brushes.find(kept);
  for (int i = 1; brushes.count < kBrushCacheSize; ++i)
    brushes.find(Rgb{std::uint8_t(i & 255), std::uint8_t(i >> 8), 7});
  EXPECT_EQ(brushes.find(Rgb{1, 2, 3}), -1);
  EXPECT_EQ(brushes.find(kept), 0);
  RecordingCanvas canvas = paint();
  EXPECT_NE(canvas.fillAt(cell(0, 0)), nullptr);
  EXPECT_EQ(canvas.fillAt(cell(2, 1)), nullptr);  // its colour has no brush
  EXPECT_NE(canvas.textAt(cell(2, 1).left + (54 - 36) / 2, cell(2, 1).top + 2), nullptr);
}

TEST_F(GridPaintTest, BrushCacheKeepsOneEntryPerColour) {
  paint();
  const int afterFirst = brushes.count;
  paint();
  EXPECT_EQ(brushes.count, afterFirst);
  EXPECT_LE(afterFirst, 6 + 1);  // six cells and the button face at most
}

TEST(ScrollAction, StepsFromTheBarPosition) {
  struct Case {
    int action, p, thumb, expected;
  } cases[] = {
      {kScrollLineLeft, 10, 0, 9},   {kScrollLineRight, 10, 0, 11},   {kScrollPageLeft, 10, 0, 8},
      {kScrollPageRight, 10, 0, 12}, {kScrollThumbTrack, 10, 40, 40}, {kScrollThumbPosition, 10, 33, 33},
      {kScrollLeftEnd, 10, 0, 0},    {8, 10, 0, 10},                {kScrollLineLeft, 0, 0, 0},
      {kScrollPageRight, 99, 0, 100}, {kScrollPageRight, 100, 0, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gridScrollPosition(c.action, c.p, c.thumb, 100), c.expected)
        << c.action << " from " << c.p;
}

TEST(ScrollAction, SizingStoresTheClientAndScrollsBackWhenTheContentFits) {
  auto parts = std::make_unique<EditorParts>();
  MapView& view = parts->views[0];
  view.columns = 10;
  view.scrollX = -30;
  EXPECT_EQ(gridContentWidth(view), 660);
  gridResized(view, 600, 300);
  EXPECT_EQ(view.scrollX, -30);
  gridResized(view, 700, 300);
  EXPECT_EQ(view.scrollX, 0);
  EXPECT_EQ(view.clientWidth, 700);
  EXPECT_EQ(view.clientHeight, 300);
  gridScrolledTo(view, 12);
  EXPECT_EQ(view.scrollX, -12);
}

}  // namespace

namespace {

std::string printed(float v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%2.2f", static_cast<double>(v));
  return buf;
}

TEST(CellValueText, MatchesPrintfIncludingTiesSignsAndHugeValues) {
  const float cases[] = {0.0f,    -0.0f,   0.125f,  0.375f, 2.5f,    -0.001f, 14.7f, 1000.0f,
                         57.75f,  -6.0f,   0.005f,  0.015f, 1.005f,  99.995f, 1e20f, -3.4e38f,
                         1e-30f,  16192.5f, 123456.789f, 9999999.0f};
  for (float v : cases) {
    char out[64];
    const int n = formatCellValue(v, out);
    EXPECT_EQ(std::string(out, n), printed(v)) << v;
  }
  char out[64];
  EXPECT_EQ(std::string(out, formatCellValue(std::nanf(""), out)), printed(std::nanf("")));
  EXPECT_EQ(std::string(out, formatCellValue(-INFINITY, out)), printed(-INFINITY));
}

TEST(CellValueText, MatchesPrintfOverASweepOfValues) {
  // Every quarter and eighth step that the encodings produce, and scattered bit patterns.
  char out[64];
  for (int i = -4000; i <= 70000; ++i) {
    const float v = i / 8.0f;
    ASSERT_EQ(std::string(out, formatCellValue(v, out)), printed(v)) << v;
  }
  std::uint32_t bits = 12345;
  for (int i = 0; i < 200000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    float v;
    std::uint32_t b = (bits & 0x807FFFFFu) | ((100u + (bits >> 24) % 60u) << 23);  // about 1e-8 to 1e10
    std::memcpy(&v, &b, sizeof v);
    ASSERT_EQ(std::string(out, formatCellValue(v, out)), printed(v)) << v;
  }
}

}  // namespace
