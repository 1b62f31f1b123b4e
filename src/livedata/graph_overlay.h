// The graph overlay: ten live inputs, up to ten scrolling graph panels, and datalog.csv.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/canvas.h"

class SettingsFile;

inline constexpr int kGraphInputCount = 10;
inline constexpr int kGraphPanelCount = 10;
inline constexpr int kGraphHistoryLength = 2056;
inline constexpr int kGraphNameLength = 15;
// The work surface every panel is drawn through; nothing of a panel shows beyond it.
inline constexpr int kWorkSurfaceWidth = 1024;
inline constexpr int kWorkSurfaceHeight = 768;

struct GraphInput {
  char name[kGraphNameLength + 1] = {};
  float minValue = 0, maxValue = 0;
  platform::Rgb colour{};
  float value = 0;            // current value; starts as "initial_value"
  bool hasPen = false;        // only configured inputs have a trace pen
  platform::Pen pen{};
};

// What PreparePanel drew into a panel's background, kept to be replayed on every paint. Taken
// once from the settings; a loaded panel file never changes it.
struct PanelBackground {
  std::int32_t width = 0, height = 0, lineSpacing = 0, enabledCount = 0;
  platform::Rgb fill{};
  std::uint8_t enabled[kGraphInputCount] = {};
};

struct GraphPanel {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  std::int32_t backgroundAlpha = 0;
  std::int32_t backgroundR = 0, backgroundG = 0, backgroundB = 0;
  std::int32_t foregroundR = 0, foregroundG = 0, foregroundB = 0;
  std::int32_t lineSpacing = 0;
  // Ring of samples per input: sample i (0 newest) of input k is at (newest + i) % length.
  // No initialiser: 80 KB a panel, zero in the App's fresh storage (newApp) and in a
  // value-initialised overlay, and written only once a panel records.
  std::int32_t history[kGraphInputCount][kGraphHistoryLength];
  std::int32_t newest = 0;
  std::int32_t historyLengthMarker = 0;  // 2056 once an input is enabled; saved, never read
  std::uint8_t enabled[kGraphInputCount] = {};
  std::int32_t enabledCount = 0;

  // Drawing objects: kept by a panel file load.
  platform::Pen pen{};
  PanelBackground background;
  bool prepared = false;
};

struct GraphOverlay {
  std::int32_t labelX = 0;        // "TextPosX"
  std::int32_t fontWidth = 0;     // "TextWidth"
  std::int32_t fontHeight = 0;    // "TextHeight"
  std::int32_t labelColumnWidth = 0;
  GraphInput inputs[kGraphInputCount];
  std::int32_t inputCount = 0;
  std::int32_t panelCount = 0;
  std::int32_t rowCount = 0;
  std::int32_t scrollOffset = 0;
  GraphPanel panels[kGraphPanelCount];
  std::FILE* datalog = nullptr;   // "datalog.csv"; none when it could not be created
};

// Process start: reads "settings.ini" of the current directory, creates "datalog.csv" with its
// header and prepares the panels.
void loadOverlaySettings(GraphOverlay& overlay);
// The configuration part of it, from settings already read (header into an open datalog).
void configureOverlay(GraphOverlay& overlay, const SettingsFile& settings);
// Process exit: closes "datalog.csv"; the panels are no longer prepared.
void closeOverlay(GraphOverlay& overlay);

// Input k's current value (0 for numbers outside 0 to 9).
float inputValue(const GraphOverlay& overlay, int k);
void setInputValue(GraphOverlay& overlay, int k, float value);
void setScrollOffset(GraphOverlay& overlay, std::int32_t offset);
// Sample i (0 newest) of input k in a panel; 0 for positions outside the history.
std::int32_t panelSample(const GraphPanel& panel, int k, std::int64_t i);

// A row into "datalog.csv" (on disk when this returns) and into every panel's history.
void appendRow(GraphOverlay& overlay);
// The area invalidatePanels (shell/live_poll.h) asks for.
platform::Rect panelsArea(const GraphOverlay& overlay);

// Draws the background once (nothing when already prepared).
void preparePanel(GraphOverlay& overlay, GraphPanel& panel);
// Panel onto `page` at the panel's place, cut to its size and to the work surface.
void drawPanel(const GraphOverlay& overlay, const GraphPanel& panel, platform::Canvas& page);
// Panels 0 to panel count - 1, in order: what the Datalogging page paints.
void drawPanels(const GraphOverlay& overlay, platform::Canvas& page);

// The line of "datalog.csv" for the header or the current values, with its CR LF; the length.
std::size_t formatHeaderLine(const GraphOverlay& overlay, char* out, std::size_t capacity);
std::size_t formatRowLine(const GraphOverlay& overlay, char* out, std::size_t capacity);
