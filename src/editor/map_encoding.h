// How map cells are stored in ROM bytes: the fuel, ignition and EBC decoders and encoders.
#pragma once

#include <cmath>
#include <cstdint>

#include "editor/map_view.h"
#include "editor/editor_context.h"

inline constexpr float kIgnitionFloor = -6.0f;
inline constexpr int kIgnitionByteOffset = 24;  // the byte of 0 degrees; a byte step is 1/4 degree
inline constexpr int kMaxFuelMultiplier = 254;

// The two decoding formulas: an ignition byte (as a float) to degrees, and a fuel byte with its
// column's multiplier to the cell value, both in quarter steps.
inline float ignitionValue(float raw) { return (raw - kIgnitionByteOffset) * 0.25f; }
inline float fuelValue(std::int64_t byte, std::int64_t multiplier) {
  return static_cast<float>(byte * multiplier) * 0.25f;
}

// Byte-level rules, shared by the encoders and their tests. Values no byte can hold are
// clamped to the nearest encodable value; NaN encodes as the lowest byte value.
inline std::uint8_t clampToByte(double value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= 255) return 255;
  return static_cast<std::uint8_t>(value);  // truncates toward zero
}

// value * 4 + 24, the value first raised to -6.
inline std::uint8_t ignitionByte(float value) {
  if (value < kIgnitionFloor) value = kIgnitionFloor;
  return clampToByte(static_cast<double>(value) * 4 + kIgnitionByteOffset);
}

// The smallest k in 1..254 with 255 (k - 1) < q <= 255 k, q = 4 * max truncated.
inline std::uint8_t fuelMultiplierFor(float columnMax) {
  double max = columnMax > 0 ? static_cast<double>(columnMax) : 0.0;  // NaN and below 0: 0
  double q = std::trunc(4 * max);
  if (q <= 0) return 1;
  double k = std::ceil(q / 255);
  return k > kMaxFuelMultiplier ? kMaxFuelMultiplier : static_cast<std::uint8_t>(k);
}

// 4 * value / k truncated, 0 to 255.
inline std::uint8_t fuelByte(float value, int multiplier) {
  if (multiplier < 1) multiplier = 1;
  return clampToByte(4 * static_cast<double>(value) / multiplier);
}

// Where the view's decoder finds its map: its binding, or its hooks when decodeReadsHooks.
MapSource mapSourceOf(EditorContext& editor, const MapView& view);

// The document's own bytes: its pool, image and scratch area alike.
MapBytes documentBytes(const EditorContext& editor);

// Calls cell(x, y, raw) for every bound cell of `view` whose byte lies in the pool, row by
// row, and stores the result in `grid`; cells whose byte lies outside keep their values.
template <typename CellFn>
void decodeCells(const MapView& view, const MapBytes& bytes, MapGrid& grid, CellFn cell);

// Whole-map forms of the three decoders (populate's fast path).
void ignitionDecodeMap(const MapView& view, const MapSource& source, const MapBytes& bytes, MapGrid& grid);
void fuelDecodeMap(const MapView& view, const MapSource& source, const MapBytes& bytes, MapGrid& grid);
void zeroDecodeMap(const MapView& view, const MapSource& source, const MapBytes& bytes, MapGrid& grid);

// The decoders and encoders of the MapViewFunctions table.
float ignitionDecode(EditorContext& editor, const MapSource& source, int x, int y, int columns,
                     int rows, float raw);
float fuelDecode(EditorContext& editor, const MapSource& source, int x, int y, int columns, int rows,
                 float raw);
float zeroDecode(EditorContext& editor, const MapSource& source, int x, int y, int columns, int rows,
                 float raw);
void ignitionEncode(EditorContext& editor, MapView& view, MapGrid& grid, int columns, int rows);
void fuelEncode(EditorContext& editor, MapView& view, MapGrid& grid, int columns, int rows);

// What a save would leave in cell [x][y] and the byte it writes for it: the encoder's byte
// rules, then the decoder. EBC Map has no encoder: its byte stays as the image holds it and
// its cell decodes to 0.
float ignitionStoredCell(EditorContext& editor, const MapView& view, int x, int y,
                         std::uint8_t& byte);
float fuelStoredCell(EditorContext& editor, const MapView& view, int x, int y, std::uint8_t& byte);
float zeroStoredCell(EditorContext& editor, const MapView& view, int x, int y, std::uint8_t& byte);

void addToCell(float& cell, int columns, int rows, int x, int y, float amount);
void multiplyCell(float& cell, int columns, int rows, int x, int y, float factor);

// A double narrowed to a single float without leaving the float range: values beyond it,
// infinities too, become the largest float of their sign; NaN stays NaN.
float gridValue(double value);

template <typename CellFn>
void decodeCells(const MapView& view, const MapBytes& bytes, MapGrid& grid, CellFn cell) {
  const int columns = view.columns, rows = view.rows;
  const std::int64_t first = view.dataPosition, end = first + std::int64_t{rows} * columns;
  if (first >= 0 && end <= kRomSize) {
    // The whole map inside the image: one pointer, no checks per byte.
    const std::uint8_t* map = bytes.image + first;
    for (int y = 0; y < rows; ++y, map += columns)
      for (int x = 0; x < columns; ++x) grid[x][y] = cell(x, y, static_cast<float>(map[x]));
    return;
  }
  for (int y = 0; y < rows; ++y) {
    std::int64_t row = std::int64_t{view.dataPosition} + std::int64_t{y} * columns;
    for (int x = 0; x < columns; ++x) {
      std::int64_t at = row + x;
      if (!bytes.contains(at)) continue;
      grid[x][y] = cell(x, y, static_cast<float>(bytes.at(at)));
    }
  }
}
