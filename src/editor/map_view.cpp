// The five map views: their set-up, binding to the ROM image, populate, dump and colours.
#include "editor/map_view.h"

#include <cmath>
#include <cstdio>

#include "editor/map_encoding.h"
#include "editor/map_hooks.h"
#include "editor/map_labels.h"
#include "editor/reference_rom.h"
#include "platform/main_window.h"
#include "shell/app.h"

namespace {

struct MapViewKind {
  const char* caption;
  MapHooks hooks;
  const char* (*rowLabel)(App&, int);
  float (*decodeCell)(App&, const MapSource&, int, int, int, int, float);
  void (*decodeMap)(const MapView&, const MapSource&, const MapBytes&, MapGrid&);
  void (*encodeMap)(App&, MapView&, MapGrid&, int, int);
  float lower, upper;
  float (*storedCell)(App&, const MapView&, int, int, std::uint8_t&);
};

// ORDER MapTable
const MapViewKind kViewKinds[kMapViewCount] = {
    {"Fuel Lo", {"getlofuel", "getlofuelx", "getlofuely"}, lowRpmLabel, fuelDecode, fuelDecodeMap, fuelEncode, 0, 1000, fuelStoredCell},
    {"Fuel Hi", {"gethifuel", "gethifuelx", "gethifuely"}, highRpmLabel, fuelDecode, fuelDecodeMap, fuelEncode, 0, 1000, fuelStoredCell},
    {"Ign Lo", {"getloign", "getlofuelx", "getlofuely"}, lowRpmLabel, ignitionDecode, ignitionDecodeMap, ignitionEncode, -6, 55, ignitionStoredCell},
    {"Ign Hi", {"gethiign", "gethifuelx", "gethifuely"}, highRpmLabel, ignitionDecode, ignitionDecodeMap, ignitionEncode, -6, 55, ignitionStoredCell},
    {"EBC Map", {"getebc", "getlofuelx", "getlofuely"}, lowRpmLabel, zeroDecode, zeroDecodeMap, nullptr, 0, 255, zeroStoredCell},
};

constexpr platform::Rgb kLowColour{64, 64, 255};
constexpr platform::Rgb kHighColour{255, 64, 64};

std::int32_t clampCount(App& app, const MapView& view, const char* what, std::int64_t count) {
  if (count >= 0 && count <= kGridSize) return static_cast<std::int32_t>(count);
  std::int32_t clamped = count < 0 ? 0 : kGridSize;
  char line[128];
  std::snprintf(line, sizeof line, "Error: %s %s count %lld out of range, using %d", view.caption,
                what, static_cast<long long>(count), clamped);
  logScriptProblem(app, line);
  return clamped;
}

std::int32_t toIndex(std::int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace

void setUpMapViews(App& app) {
  for (int t = 0; t < kMapViewCount; ++t) {
    const MapViewKind& kind = kViewKinds[t];
    MapView& view = app.views[t];
    view.table = t;
    view.caption = kind.caption;
    view.hooks = kind.hooks;
    view.functions.columnLabel = mapSensorLabel;
    view.functions.rowLabel = kind.rowLabel;
    view.functions.decodeCell = kind.decodeCell;
    view.functions.addToCell = addToCell;
    view.functions.multiplyCell = multiplyCell;
    view.functions.encodeMap = kind.encodeMap;
    view.functions.decodeReadsHooks = kind.decodeCell == fuelDecode;
    view.functions.decodeMap = kind.decodeMap;
    view.functions.storedCell = kind.storedCell;
    view.lowColour = kLowColour;
    view.highColour = kHighColour;
    view.lowerLimit = kind.lower;
    view.upperLimit = kind.upper;
  }
}

MapView* mapViewOf(App& app, int table) {
  return table >= 0 && table < kMapViewCount ? &app.views[table] : nullptr;
}

MapGrid* liveLogOf(App& app, int table) {
  if (table < kMapViewCount || table >= kMapViewCount + 4) return nullptr;
  return &app.views[kLiveLogTables[table - kMapViewCount]].liveLog;
}

void bind(App& app, MapView& view, std::int32_t dataPosition, std::int64_t columns,
          std::int64_t rows) {
  view.dataPosition = dataPosition;
  view.columns = clampCount(app, view, "column", columns);
  view.rows = clampCount(app, view, "row", rows);
  std::int64_t cells = std::int64_t{view.columns} * view.rows;
  // Fuel maps carry one multiplier byte per column after the cells.
  std::int64_t bytes = cells + (view.functions.encodeMap == fuelEncode ? view.columns : 0);
  if (cells > 0 && !poolRangeValid(dataPosition, bytes)) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "Error: %s map at %d runs outside the table buffers, those bytes are ignored",
                  view.caption, dataPosition);
    logScriptProblem(app, line);
  }
}

void bindAllFromHooks(App& app) {
  // Open's order: the count hooks, then the position hooks, then the binds.
  std::int64_t loColumns = hookIndex(app, "getlofuelx");
  std::int64_t loRows = hookIndex(app, "getlofuely");
  std::int64_t hiColumns = hookIndex(app, "gethifuelx");
  std::int64_t hiRows = hookIndex(app, "gethifuely");
  std::int64_t loIgn = hookIndex(app, "getloign");
  std::int64_t loFuel = hookIndex(app, "getlofuel");
  std::int64_t hiIgn = hookIndex(app, "gethiign");
  std::int64_t hiFuel = hookIndex(app, "gethifuel");
  std::int64_t ebc = hookIndex(app, "getebc");
  bind(app, app.views[kIgnLo], toIndex(loIgn), loColumns, loRows);
  bind(app, app.views[kIgnHi], toIndex(hiIgn), hiColumns, hiRows);
  bind(app, app.views[kFuelLo], toIndex(loFuel), loColumns, loRows);
  bind(app, app.views[kFuelHi], toIndex(hiFuel), hiColumns, hiRows);
  bind(app, app.views[kEbcMap], toIndex(ebc), loColumns, loRows);
}

void populate(App& app, MapView& view) {
  // The hooks are asked once; a reference ROM is decoded with the same answers.
  const MapSource source = mapSourceOf(app, view);
  if (view.functions.decodeMap) {
    view.functions.decodeMap(view, source, documentBytes(app), view.grid);
  } else {
    auto decode = view.functions.decodeCell;
    decodeCells(view, documentBytes(app), view.grid, [&](int x, int y, float raw) {
      return decode ? decode(app, source, x, y, view.columns, view.rows, raw) : raw;
    });
  }
  decodeReference(app, view, source);
}

void dump(App& app, MapView& view) {
  if (view.functions.encodeMap) view.functions.encodeMap(app, view, view.grid, view.columns, view.rows);
  populate(app, view);
  repaintView(app, view, false);
}

namespace {
// ORDER the table natives' and Save's order of views
constexpr int kPopulateOrder[kMapViewCount] = {kIgnLo, kIgnHi, kFuelLo, kFuelHi, kEbcMap};
}  // namespace

void populateAll(App& app) {
  for (int t : kPopulateOrder) populate(app, app.views[t]);
}

void dumpAll(App& app) {
  for (int t : kPopulateOrder) dump(app, app.views[t]);
}

platform::Rgb colourOf(const MapView& view, float value, std::int32_t viewMode) {
  double lower = view.lowerLimit, upper = view.upperLimit;
  double v = std::isnan(value) ? lower : static_cast<double>(value);
  if (v < lower) v = lower;
  if (v > upper) v = upper;
  double d;
  if (viewMode == kModeDutyCycle) {
    d = (v < 0 ? 0 : v > 100 ? 100 : v) / 100;
  } else {
    d = upper > lower ? (v - lower) / (upper - lower) : 0;
  }
  auto channel = [d](std::uint8_t low, std::uint8_t high) {
    double c = low * (1 - d) + high * d;
    return static_cast<std::uint8_t>(c < 0 ? 0 : c > 255 ? 255 : c);
  };
  return {channel(view.lowColour.r, view.highColour.r), channel(view.lowColour.g, view.highColour.g),
          channel(view.lowColour.b, view.highColour.b)};
}

void repaintView(App& app, const MapView& view, bool erase) {
  if (app.window) app.window->repaintGrid(view.table, erase);
}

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
