// The five map views: their set-up, binding to the ROM image, populate, dump and colours.
#include "editor/map_view.h"

#include <cmath>
#include <cstdio>

#include "editor/editor_context.h"
#include "editor/map_encoding.h"
#include "editor/map_hooks.h"
#include "editor/map_labels.h"
#include "editor/reference_rom.h"
#include "platform/main_window.h"

namespace {

// Keeps one row of constants per map view and uses it to drive the maps between the ROM image and
// their editable grids. setUpMapViews must run first, because binding and populating rely on the
// functions it copies into each view. bindAllFromHooks then places the maps, populate decodes
// image bytes into the grid, and dump encodes the grid and decodes it again. Binding alone leaves
// the grids unchanged. The remaining functions turn values into colours, request repaints and read
// numbers from labels.
struct MapViewKind {
  const char* caption;
  MapHooks hooks;
  const char* (*rowLabel)(EditorContext&, int);
  float (*decodeCell)(EditorContext&, const MapSource&, int, int, int, int, float);
  void (*decodeMap)(const MapView&, const MapSource&, const MapBytes&, MapGrid&);
  // Null for a view whose grid is not written back; dump then only reloads it.
  void (*encodeMap)(EditorContext&, MapView&, MapGrid&, int, int);
  // The ends of the colour gradient, also the range of the 2D plot's value scale.
  float lower, upper;
  float (*storedCell)(EditorContext&, const MapView&, int, int, std::uint8_t&);
};

// ORDER MapTable
const MapViewKind kViewKinds[kMapViewCount] = {
    {"Fuel Lo", {kHookLoFuel, kHookLoColumns, kHookLoRows}, lowRpmLabel, fuelDecode, fuelDecodeMap,
     fuelEncode, 0, 1000, fuelStoredCell},
    {"Fuel Hi", {kHookHiFuel, kHookHiColumns, kHookHiRows}, highRpmLabel, fuelDecode, fuelDecodeMap,
     fuelEncode, 0, 1000, fuelStoredCell},
    {"Ign Lo", {kHookLoIgnition, kHookLoColumns, kHookLoRows}, lowRpmLabel, ignitionDecode,
     ignitionDecodeMap, ignitionEncode, -6, 55, ignitionStoredCell},
    {"Ign Hi", {kHookHiIgnition, kHookHiColumns, kHookHiRows}, highRpmLabel, ignitionDecode,
     ignitionDecodeMap, ignitionEncode, -6, 55, ignitionStoredCell},
    {"EBC Map", {kHookEbc, kHookLoColumns, kHookLoRows}, lowRpmLabel, zeroDecode, zeroDecodeMap, nullptr,
     0, 255, zeroStoredCell},
};

constexpr platform::Rgb kLowColour{64, 64, 255};
constexpr platform::Rgb kHighColour{255, 64, 64};

// Takes the count in 64 bits so that a huge hook answer is judged before it is narrowed. The
// result bounds loops over the 32 x 32 arrays, so 40 becomes 32 and -1 becomes 0.
std::int32_t clampCount(EditorContext& editor, const MapView& view, const char* what,
                        std::int64_t count) {
  if (count >= 0 && count <= kGridSize) return static_cast<std::int32_t>(count);
  std::int32_t clamped = count < 0 ? 0 : kGridSize;
  char line[128];
  std::snprintf(line, sizeof line, "Error: %s %s count %lld out of range, using %d", view.caption,
                what, static_cast<long long>(count), clamped);
  logScriptProblem(editor.engine, line);
  return clamped;
}

// Saturates instead of wrapping: 4294967301 cut to 32 bits would become 5, a plausible but wrong
// map position.
std::int32_t toIndex(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace

void setUpMapViews(EditorContext& editor) {
  for (int t = 0; t < kMapViewCount; ++t) {
    const MapViewKind& kind = kViewKinds[t];
    MapView& view = editor.views[t];
    view.table = t;
    view.caption = kind.caption;
    view.hooks = kind.hooks;
    view.functions.columnLabel = mapSensorLabel;
    view.functions.rowLabel = kind.rowLabel;
    view.functions.decodeCell = kind.decodeCell;
    view.functions.addToCell = addToCell;
    view.functions.multiplyCell = multiplyCell;
    view.functions.encodeMap = kind.encodeMap;
    // Derived from the decoder, so it is true for the two fuel views and false for the others.
    view.functions.decodeReadsHooks = kind.decodeCell == fuelDecode;
    view.functions.decodeMap = kind.decodeMap;
    view.functions.storedCell = kind.storedCell;
    view.lowColour = kLowColour;
    view.highColour = kHighColour;
    view.lowerLimit = kind.lower;
    view.upperLimit = kind.upper;
  }
}

MapView* mapViewOf(EditorContext& editor, int table) {
  return table >= 0 && table < kMapViewCount ? &editor.views[table] : nullptr;
}

MapGrid* liveLogOf(EditorContext& editor, int table) {
  // Table 6 gives kLiveLogTables[1], the log of Fuel Hi. The 4 must match the length of that
  // array; EBC Map has no live-log number.
  if (table < kMapViewCount || table >= kMapViewCount + 4) return nullptr;
  return &editor.views[kLiveLogTables[table - kMapViewCount]].liveLog;
}

// Stores the position even when the map does not fit the pool; that case is only logged, and the
// decoders have to cope with it. The caption and encoder must already be set.
void bind(EditorContext& editor, MapView& view, std::int32_t dataPosition, std::int64_t columns,
          std::int64_t rows) {
  view.dataPosition = dataPosition;
  view.columns = clampCount(editor, view, "column", columns);
  view.rows = clampCount(editor, view, "row", rows);
  std::int64_t cells = std::int64_t{view.columns} * view.rows;
  // Fuel maps carry one multiplier byte per column after the cells.
  std::int64_t bytes = cells + (view.functions.encodeMap == fuelEncode ? view.columns : 0);
  // A fuel map of 16 columns and 20 rows needs 320 + 16 = 336 bytes. An empty map is not checked,
  // as it has no cells to read.
  if (cells > 0 && !poolRangeValid(dataPosition, bytes)) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "Error: %s map at %d runs outside the table buffers, those bytes are ignored",
                  view.caption, dataPosition);
    logScriptProblem(editor.engine, line);
  }
}

void bindAllFromHooks(EditorContext& editor) {
  // Open's order: the count hooks, then the position hooks, then the binds.
  ScriptEngine& engine = editor.engine;
  // Each hook is asked once and its answer shared: the Lo counts serve Ign Lo, Fuel Lo and EBC
  // Map, the Hi counts Ign Hi and Fuel Hi.
  std::int64_t loColumns = hookIndex(engine, kHookLoColumns);
  std::int64_t loRows = hookIndex(engine, kHookLoRows);
  std::int64_t hiColumns = hookIndex(engine, kHookHiColumns);
  std::int64_t hiRows = hookIndex(engine, kHookHiRows);
  std::int64_t loIgn = hookIndex(engine, kHookLoIgnition);
  std::int64_t loFuel = hookIndex(engine, kHookLoFuel);
  std::int64_t hiIgn = hookIndex(engine, kHookHiIgnition);
  std::int64_t hiFuel = hookIndex(engine, kHookHiFuel);
  std::int64_t ebc = hookIndex(engine, kHookEbc);
  bind(editor, editor.views[kIgnLo], toIndex(loIgn), loColumns, loRows);
  bind(editor, editor.views[kIgnHi], toIndex(hiIgn), hiColumns, hiRows);
  bind(editor, editor.views[kFuelLo], toIndex(loFuel), loColumns, loRows);
  bind(editor, editor.views[kFuelHi], toIndex(hiFuel), hiColumns, hiRows);
  bind(editor, editor.views[kEbcMap], toIndex(ebc), loColumns, loRows);
}

// Overwrites the grid from the image, so edits that have not been encoded are lost.
void populate(EditorContext& editor, MapView& view) {
  // The hooks are asked once; a reference ROM is decoded with the same answers.
  const MapSource source = mapSourceOf(editor, view);
  if (view.functions.decodeMap) {
    view.functions.decodeMap(view, source, documentBytes(editor), view.grid);
  } else {
    auto decode = view.functions.decodeCell;
    // The slower path, one call per cell; a view with neither decoder shows the raw values.
    decodeCells(view, documentBytes(editor), view.grid, [&](int x, int y, float raw) {
      return decode ? decode(editor, source, x, y, view.columns, view.rows, raw) : raw;
    });
  }
  decodeReference(editor, view, source);
}

// Encoding must come first, since populate replaces the grid. Reading back then shows the values
// the stored bytes really give. EBC Map has no encoder, so its grid edits are dropped here.
void dump(EditorContext& editor, MapView& view) {
  if (view.functions.encodeMap)
    view.functions.encodeMap(editor, view, view.grid, view.columns, view.rows);
  populate(editor, view);
  repaintView(editor, view, false);
}

void populateAll(EditorContext& editor) {
  for (int t : kViewOrder) populate(editor, editor.views[t]);
}

// Each view is encoded and read back before the next one is encoded.
void dumpAll(EditorContext& editor) {
  for (int t : kViewOrder) dump(editor, editor.views[t]);
}

// In a fuel view with limits 0 and 1000, the value 250 gives d = 0.25 and the colour 111, 64, 207.
platform::Rgb colourOf(const MapView& view, float value, std::int32_t viewMode) {
  double lower = view.lowerLimit, upper = view.upperLimit;
  // Not a number would slip through both comparisons below, so it takes the lower limit.
  double v = std::isnan(value) ? lower : static_cast<double>(value);
  if (v < lower) v = lower;
  if (v > upper) v = upper;
  double d;
  // The value counts as a percentage here: 50 in a fuel view gives d = 0.5, where the other modes
  // give 0.05.
  if (viewMode == kModeDutyCycle) {
    d = (v < 0 ? 0 : v > 100 ? 100 : v) / 100;
  } else {
    // Equal limits would divide by zero; such a view gets the low colour throughout.
    d = upper > lower ? (v - lower) / (upper - lower) : 0;
  }
  // Clamped before the cast, because converting an out-of-range double to a byte is undefined; the
  // fraction is cut off.
  auto channel = [d](std::uint8_t low, std::uint8_t high) {
    double c = low * (1 - d) + high * d;
    return static_cast<std::uint8_t>(c < 0 ? 0 : c > 255 ? 255 : c);
  };
  return {channel(view.lowColour.r, view.highColour.r), channel(view.lowColour.g, view.highColour.g),
          channel(view.lowColour.b, view.highColour.b)};
}

void repaintView(EditorContext& editor, const MapView& view, bool erase) {
  if (editor.window) editor.window->repaintGrid(view.table, erase);
}

// Reading stops at the first character that is no digit, so "12.50" gives 12 and "RPM" gives 0.
// The 2D plot places its rows by this number.
int labelNumber(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long n = 0;
  while (*p >= '0' && *p <= '9' && n < 1000000000) n = n * 10 + (*p++ - '0');
  return static_cast<int>(negative ? -n : n);
}
