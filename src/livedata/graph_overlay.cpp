// The graph overlay: configuration from "settings.ini", rows into datalog.csv and the panel
// histories, and panel painting as draw lists.
#include "livedata/graph_overlay.h"

#include <cmath>
#include <cstring>

#include "livedata/settings_file.h"
#include "platform/fresh_storage.h"
#include "platform/main_window.h"
#include "platform/number_text.h"

namespace {

// Keeps ten input values, logs them as CSV rows and plots their history as traces on panels.
// configureOverlay fills inputs and panels from the settings, writes the CSV header and prepares
// each panel it reads. From then on setInputValue changes single values, and appendRow samples all
// ten into the file and the panels' rings; drawPanels only reads that state. The log has to be
// open before configureOverlay runs, or it gets no header. After closeOverlay the panels count as
// unprepared and drawPanel skips them.
constexpr char kSeparator[] = ", ";
constexpr char kLineEnd[] = "\r\n";
constexpr int kCoordinateLimit = 1 << 20;  // painters get coordinates no further out than this

// Components wrap instead of saturating: 256 becomes 0 and -1 becomes 255.
platform::Rgb low8(std::int32_t r, std::int32_t g, std::int32_t b) {
  return {static_cast<std::uint8_t>(r & 0xFF), static_cast<std::uint8_t>(g & 0xFF),
          static_cast<std::uint8_t>(b & 0xFF)};
}

// Pen style codes 0 to 5 as the settings give them; any other code draws solid.
platform::PenStyle penStyleOf(std::int32_t code) {
  if (code >= 0 && code <= 5) return static_cast<platform::PenStyle>(code);
  return platform::PenStyle::Solid;
}

// Truncation toward zero that saturates at the 32-bit range; NaN gives 0.
std::int32_t toSample(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// NaN needs its own test, since it fails both comparisons and would reach the cast.
int coordinate(double v) {
  if (std::isnan(v)) return 0;
  if (v > kCoordinateLimit) return kCoordinateLimit;
  if (v < -kCoordinateLimit) return -kCoordinateLimit;
  return static_cast<int>(v);
}

// Takes 64-bit sums, so a position plus a size is limited here before it is narrowed to int.
int coordinate(std::int64_t v) {
  if (v > kCoordinateLimit) return kCoordinateLimit;
  if (v < -kCoordinateLimit) return -kCoordinateLimit;
  return static_cast<int>(v);
}


// `at` is the length so far and the result is the new length, without the terminator. One byte is
// kept for that terminator, so text that does not fit is cut: with capacity 4 and `at` 2, "abc"
// adds only "a" and 3 comes back.
std::size_t appendText(char* out, std::size_t capacity, std::size_t at, const char* text) {
  while (*text && at + 1 < capacity) out[at++] = *text++;
  if (capacity > 0) out[at < capacity ? at : capacity - 1] = '\0';
  return at;
}

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b) {
  platform::Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                   a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  // Rectangles that do not overlap give an empty result, not one with negative width or height.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// The static background as PreparePanel drew it, placed at (dx, dy).
void drawBackground(const GraphOverlay& overlay, const GraphPanel& panel, platform::Canvas& canvas,
                    int dx, int dy) {
  const PanelBackground& bg = panel.background;
  const std::int64_t n = bg.enabledCount, c = overlay.labelColumnWidth, X = overlay.labelX;
  const std::int64_t W = bg.width, H = bg.height, L = bg.lineSpacing;
  auto at = [&](std::int64_t x, std::int64_t y) {
    return platform::Point{coordinate(x + dx), coordinate(y + dy)};
  };
  canvas.fillRect({dx, dy, coordinate(dx + W), coordinate(dy + H)}, bg.fill);
  canvas.setFont(overlay.fontHeight, overlay.fontWidth);
  const std::int64_t interval = L > 0 ? H / L : 0;
  const std::int64_t step = interval > 0 ? interval : 1;  // the grid needs at least one pixel
  std::int64_t j = -1;
  // The grid is drawn inside this loop, so a panel without enabled inputs shows only its fill.
  for (int i = 0; i < overlay.inputCount; ++i) {
    if (!bg.enabled[i]) continue;
    const GraphInput& input = overlay.inputs[i];
    // j numbers the enabled inputs alone, so their label columns stand side by side without gaps.
    ++j;
    canvas.line(at(n * c, 0), at(n * c, H), panel.pen);
    if (L > 0) {
      std::int64_t y = H;
      if (H > kWorkSurfaceHeight)  // lines below the work surface never show
        y = H - (H - kWorkSurfaceHeight + step - 1) / step * step;
      for (; y >= 0; y -= step) {
        canvas.line(at(X + n * c, y), at(X + W, y), panel.pen);
        // The bottom line and the one above it get no value. With height 200, interval 50 and a
        // range of 0 to 10, labels stand at y 100, 50 and 0, reading 5, 7.5 and 10 before
        // rounding.
        if (y < H - interval) {
          float value = input.minValue + (input.maxValue - input.minValue) / static_cast<float>(H) *
                                             static_cast<float>(H - y);
          char label[64];
          platform::fixedText(value, 2, 0, label, sizeof label);  // "%2.0f"
          platform::Point p = at(X + c * j, y);
          canvas.text(p.x, p.y, label, input.colour);
        }
      }
    }
    platform::Point p = at(X + c * j, H - 20);
    canvas.text(p.x, p.y, input.name, input.colour);
  }
}

}  // namespace

// panelCount and each enabledCount are incremented from what they hold, so they must be 0 on entry
// to come out as true counts.
void configureOverlay(GraphOverlay& overlay, const SettingsFile& settings) {
  const char* text = "Text Parameters";
  overlay.labelX = settings.integer(text, "TextPosX");
  overlay.fontWidth = settings.integer(text, "TextWidth");
  overlay.fontHeight = settings.integer(text, "TextHeight");
  // TextSpacing counts character widths: 6 at width 8 gives 48 pixels. The product is formed in
  // double and saturated because it could overflow 32 bits.
  overlay.labelColumnWidth =
      toSample(static_cast<double>(settings.integer(text, "TextSpacing")) * overlay.fontWidth);

  // Section and key names end in the one digit of an input or panel number.
  static_assert(kGraphInputCount <= 10 && kGraphPanelCount <= 10);
  overlay.inputCount = kGraphInputCount;
  for (int k = 0; k < kGraphInputCount; ++k) {
    char section[] = "Input0";
    section[5] = static_cast<char>('0' + k);
    GraphInput& input = overlay.inputs[k];
    appendText(input.name, sizeof input.name, 0, settings.text(section, "Name"));  // cut to 15
    input.minValue = settings.number(section, "MinVal");
    input.maxValue = settings.number(section, "MaxVal");
    input.colour = low8(settings.integer(section, "graph_r"), settings.integer(section, "graph_g"),
                        settings.integer(section, "graph_b"));
    input.value = settings.number(section, "initial_value");
    // The first input with a zero MaxVal ends the list: if that is Input3, inputCount is 3 and
    // later sections are not read. Its name and value are already stored, but it gets no pen here.
    if (input.maxValue == 0) {
      overlay.inputCount = k;
      break;
    }
    input.pen = {input.colour, 1, penStyleOf(settings.integer(section, "pen_style"))};
    input.hasPen = true;
  }

  // This must follow the input loop, because the header prints the names and depends on
  // inputCount.
  if (overlay.datalog) {
    char line[512];
    std::size_t n = formatHeaderLine(overlay, line, sizeof line);
    std::fwrite(line, 1, n, overlay.datalog);
    std::fflush(overlay.datalog);
  }

  for (int p = 0; p < kGraphPanelCount; ++p) {
    char section[] = "Graph0";
    section[5] = static_cast<char>('0' + p);
    GraphPanel& panel = overlay.panels[p];
    std::int32_t width = settings.integer(section, "GraphWidth");
    // A zero width ends the panel list, even if later sections are filled in. A negative width is
    // accepted and counted, but drawPanel paints nothing for it.
    if (width == 0) break;
    panel.width = width;
    panel.height = settings.integer(section, "GraphHeight");
    panel.x = settings.integer(section, "GraphPosX");
    panel.y = settings.integer(section, "GraphPosY");
    panel.backgroundAlpha = settings.integer(section, "GraphBackgroundAlpha");
    panel.lineSpacing = settings.integer(section, "GraphLineSpacing");
    panel.backgroundR = settings.integer(section, "GraphBackgroundR");
    panel.backgroundG = settings.integer(section, "GraphBackgroundG");
    panel.backgroundB = settings.integer(section, "GraphBackgroundB");
    panel.foregroundR = settings.integer(section, "GraphForegroundR");
    panel.foregroundG = settings.integer(section, "GraphForegroundG");
    panel.foregroundB = settings.integer(section, "GraphForegroundB");
    panel.pen = {low8(panel.foregroundR, panel.foregroundG, panel.foregroundB), 1,
                 penStyleOf(settings.integer(section, "pen_style"))};
    for (int k = 0; k < kGraphInputCount; ++k) {
      char key[] = "GraphInput0";
      key[10] = static_cast<char>('0' + k);
      if (settings.integer(section, key) != 0) {
        panel.enabled[k] = 1;
        ++panel.enabledCount;
        panel.historyLengthMarker = kGraphHistoryLength;
      }
    }
    if (panel.prepared) {  // preparePanel clears the history of a panel it prepares
      platform::clearStorage(panel.history, sizeof panel.history);
      panel.newest = 0;
    }
    // Must come after every field above is set, since the background is a copy of them.
    preparePanel(overlay, panel);
    ++overlay.panelCount;
  }
}

void loadOverlaySettings(GraphOverlay& overlay) {
  // Mode "wb" empties an earlier log and writes the CR LF line ends unchanged. If the open fails,
  // the panels are still configured and rows go only to their histories.
  overlay.datalog = std::fopen("datalog.csv", "wb");
  SettingsFile settings;
  settings.loadFile("settings.ini");
  configureOverlay(overlay, settings);
}

void closeOverlay(GraphOverlay& overlay) {
  if (overlay.datalog) std::fclose(overlay.datalog);
  // The null pointer makes a second close, or a later appendRow, leave the file alone.
  overlay.datalog = nullptr;
  for (GraphPanel& panel : overlay.panels) panel.prepared = false;
}

float inputValue(const GraphOverlay& overlay, int k) {
  return k >= 0 && k < kGraphInputCount ? overlay.inputs[k].value : 0.0f;
}

// Only stores the value; it reaches the log and the histories with the next appendRow. Numbers
// outside the inputs are ignored.
void setInputValue(GraphOverlay& overlay, int k, float value) {
  if (k >= 0 && k < kGraphInputCount) overlay.inputs[k].value = value;
}

void setScrollOffset(GraphOverlay& overlay, std::int32_t offset) { overlay.scrollOffset = offset; }

std::int32_t panelSample(const GraphPanel& panel, int k, std::int64_t i) {
  if (k < 0 || k >= kGraphInputCount || i < 0 || i >= kGraphHistoryLength) return 0;
  // The index wraps at the end of the ring: with newest at 2055, sample 1 is in slot 0.
  return panel.history[k][(panel.newest + i) % kGraphHistoryLength];
}

// There are always ten columns, to match the rows: with three configured inputs the other seven
// are headed "NA".
std::size_t formatHeaderLine(const GraphOverlay& overlay, char* out, std::size_t capacity) {
  std::size_t at = 0;
  if (capacity > 0) out[0] = '\0';
  for (int k = 0; k < kGraphInputCount; ++k) {
    if (k > 0) at = appendText(out, capacity, at, kSeparator);
    at = appendText(out, capacity, at, k < overlay.inputCount ? overlay.inputs[k].name : "NA");
  }
  return appendText(out, capacity, at, kLineEnd);
}

std::size_t formatRowLine(const GraphOverlay& overlay, char* out, std::size_t capacity) {
  std::size_t at = 0;
  if (capacity > 0) out[0] = '\0';
  for (int k = 0; k < kGraphInputCount; ++k) {
    if (k > 0) at = appendText(out, capacity, at, kSeparator);
    char number[32];
    platform::generalText(static_cast<double>(overlay.inputs[k].value), 6, number, sizeof number);
    at = appendText(out, capacity, at, number);
  }
  return appendText(out, capacity, at, kLineEnd);
}

void appendRow(GraphOverlay& overlay) {
  // Counting in unsigned avoids signed overflow, which is undefined; past the largest value the
  // count wraps to negative.
  overlay.rowCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(overlay.rowCount) + 1u);
  if (overlay.datalog) {
    char line[512];
    std::size_t n = formatRowLine(overlay, line, sizeof line);
    std::fwrite(line, 1, n, overlay.datalog);
    std::fflush(overlay.datalog);
  }
  for (GraphPanel& panel : overlay.panels) {
    if (panel.width == 0) continue;
    // One step back round the ring drops the oldest sample and frees the slot of the newest.
    panel.newest = (panel.newest + kGraphHistoryLength - 1) % kGraphHistoryLength;
    // All ten inputs are recorded, enabled or not, so a panel file load that enables another input
    // finds samples for it. Fractions are lost here: 14.7 is kept as 14, while the log gets the
    // float value.
    for (int k = 0; k < kGraphInputCount; ++k)
      panel.history[k][panel.newest] = toSample(overlay.inputs[k].value);
  }
}

// Spans all ten panels, not just the first panelCount. An unused panel still at its zero defaults
// counts as an empty rectangle at the origin, so the area then reaches (0, 0).
platform::Rect panelsArea(const GraphOverlay& overlay) {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  for (int p = 0; p < kGraphPanelCount; ++p) {
    const GraphPanel& panel = overlay.panels[p];
    std::int64_t x = panel.x, y = panel.y;
    std::int64_t r = x + panel.width, b = y + panel.height;
    if (p == 0 || x < left) left = x;
    if (p == 0 || y < top) top = y;
    if (p == 0 || r > right) right = r;
    if (p == 0 || b > bottom) bottom = b;
  }
  auto clamp32 = [](std::int64_t v) {
    return static_cast<int>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
  };
  return {clamp32(left), clamp32(top), clamp32(right), clamp32(bottom)};
}

void preparePanel(GraphOverlay& overlay, GraphPanel& panel) {
  (void)overlay;
  // Once prepared, a panel keeps its history and background through further calls, until
  // closeOverlay drops the flag.
  if (panel.prepared) return;
  platform::clearStorage(panel.history, sizeof panel.history);
  panel.newest = 0;
  panel.prepared = true;
  PanelBackground& bg = panel.background;
  bg.width = panel.width;
  bg.height = panel.height;
  bg.lineSpacing = panel.lineSpacing;
  bg.enabledCount = panel.enabledCount;
  bg.fill = low8(panel.backgroundR, panel.backgroundG, panel.backgroundB);
  std::memcpy(bg.enabled, panel.enabled, sizeof bg.enabled);
}

void drawPanel(const GraphOverlay& overlay, const GraphPanel& panel, platform::Canvas& page) {
  if (!panel.prepared || panel.width <= 0 || panel.height <= 0) return;
  const std::int64_t W = panel.width, H = panel.height;
  const std::int64_t n = panel.enabledCount, c = overlay.labelColumnWidth;
  const int px = coordinate(static_cast<std::int64_t>(panel.x));
  const int py = coordinate(static_cast<std::int64_t>(panel.y));
  const platform::Rect shown{px, py, coordinate(px + (W < kWorkSurfaceWidth ? W : kWorkSurfaceWidth)),
                             coordinate(py + (H < kWorkSurfaceHeight ? H : kWorkSurfaceHeight))};
  // The background keeps its prepared size, while a panel file load can change the panel's own.
  // The fill and grid are therefore clipped to both sizes, the traces only to the current one.
  const platform::Rect surface{px, py, coordinate(px + static_cast<std::int64_t>(panel.background.width)),
                               coordinate(py + static_cast<std::int64_t>(panel.background.height))};
  page.setClip(intersect(shown, surface));
  drawBackground(overlay, panel, page, px, py);
  page.setClip(shown);

  // One place more than the history holds, for the point repeated after the loop.
  platform::Point points[kGraphHistoryLength + 1];
  // The width left beside the label columns. Samples are 5 pixels apart, so 600 wide with 100 for
  // labels shows up to 100 of them, the first at the right edge.
  const std::int64_t plotWidth = W - n * c;
  const std::int64_t offset = overlay.scrollOffset;
  for (int k = 0; k < kGraphInputCount; ++k) {
    const GraphInput& input = overlay.inputs[k];
    if (!panel.enabled[k] || !input.hasPen) continue;
    const float range = input.maxValue - input.minValue;
    if (range == 0 || !std::isfinite(range)) continue;  // no scale to draw on
    int count = 0;
    // A positive offset skips the newest samples. A negative one leaves a gap at the right: -10
    // starts at j 10, which puts the newest sample 50 pixels in from the edge.
    for (std::int64_t j = offset < 0 ? -offset : 0; 5 * j < plotWidth; ++j) {
      const std::int64_t index = offset + j;
      if (index >= kGraphHistoryLength) break;
      const float s = static_cast<float>(panelSample(panel, k, index));
      // minValue lies on the bottom edge and maxValue on the top: with height 200 and a range of 0
      // to 10, sample 5 gives y 100. Samples outside the range land beyond the panel, where the
      // clip cuts them.
      const float y = static_cast<float>(H) - (s - input.minValue) * static_cast<float>(H) / range;
      points[count++] = {coordinate(px + W - 5 * j), coordinate(py + static_cast<double>(toSample(y)))};
    }
    if (count == 0) continue;
    // With the last point repeated, even a single sample makes a line of two points.
    points[count] = points[count - 1];
    page.polyline(points, count + 1, input.pen);
  }
  // Without this, whatever is painted on the page next would still be cut to this panel.
  page.clearClip();
}

void drawPanels(const GraphOverlay& overlay, platform::Canvas& page) {
  int count = overlay.panelCount < kGraphPanelCount ? overlay.panelCount : kGraphPanelCount;
  // Later panels paint over earlier ones where they overlap.
  for (int p = 0; p < count; ++p) drawPanel(overlay, overlay.panels[p], page);
}
