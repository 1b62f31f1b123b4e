// Fuel, ignition and EBC cell encodings between the ROM image and the grids.
#include "editor/map_encoding.h"

#include <cfloat>
#include <cmath>

#include "editor/map_hooks.h"
#include "shell/app.h"

namespace {

constexpr float kIgnitionFloor = -6.0f;
constexpr int kMaxFuelMultiplier = 254;

std::uint8_t clampToByte(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 255) return 255;
  return static_cast<std::uint8_t>(value);  // truncates toward zero
}

std::uint8_t poolByte(const App& app, std::int64_t index) {
  std::uint8_t out = 0;
  if (poolRangeValid(index, 1)) readByte(app.document.pool, static_cast<std::int32_t>(index), out);
  return out;
}

void storeByte(App& app, std::int64_t index, std::uint8_t value) {
  if (poolRangeValid(index, 1)) app.document.pool.bytes[index] = value;
}

}  // namespace

float gridValue(double value) {
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return value > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(value);
}

std::uint8_t ignitionByte(float value) {
  if (std::isnan(value)) return 0;
  if (value < kIgnitionFloor) value = kIgnitionFloor;
  return clampToByte(static_cast<double>(value) * 4 + 24);
}

std::uint8_t fuelMultiplierFor(float columnMax) {
  double max = std::isnan(columnMax) || columnMax < 0 ? 0.0 : static_cast<double>(columnMax);
  double q = std::trunc(4 * max);
  if (q <= 0) return 1;
  double k = std::ceil(q / 255);  // 255 (k - 1) < q <= 255 k
  if (k > kMaxFuelMultiplier) return kMaxFuelMultiplier;
  return static_cast<std::uint8_t>(k);
}

std::uint8_t fuelByte(float value, int multiplier) {
  if (multiplier < 1) multiplier = 1;
  return clampToByte(4 * static_cast<double>(value) / multiplier);
}

float ignitionDecode(App&, const MapSource&, int, int, int, int, float raw) {
  return (raw - 24) * 0.25f;
}

float fuelDecode(App& app, const MapSource& source, int x, int y, int, int, float) {
  std::int64_t b = poolByte(app, source.position + y * source.columns + x);
  std::int64_t m = poolByte(app, source.position + source.columns * source.rows + x);
  return static_cast<float>(b * m) * 0.25f;
}

float zeroDecode(App&, const MapSource&, int, int, int, int, float) { return 0.0f; }

void ignitionEncode(App& app, MapView& view, MapGrid& grid, int columns, int rows) {
  std::int64_t position = hookIndex(app, view.hooks.position);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      if (grid[x][y] < kIgnitionFloor) grid[x][y] = kIgnitionFloor;
      storeByte(app, position + std::int64_t{y} * columns + x, ignitionByte(grid[x][y]));
    }
  }
}

void fuelEncode(App& app, MapView& view, MapGrid& grid, int columns, int rows) {
  std::int64_t position = hookIndex(app, view.hooks.position);
  for (int x = 0; x < columns; ++x) {
    float max = 0;
    for (int y = 0; y < rows; ++y)
      if (grid[x][y] > max) max = grid[x][y];  // NaN never compares greater
    std::uint8_t k = fuelMultiplierFor(max);
    for (int y = 0; y < rows; ++y)
      storeByte(app, position + std::int64_t{y} * columns + x, fuelByte(grid[x][y], k));
    storeByte(app, position + std::int64_t{columns} * rows + x, k);
  }
}

void addToCell(float& cell, int, int, int, int, float amount) { cell = cell + amount; }

void multiplyCell(float& cell, int, int, int, int, float factor) { cell = cell * factor; }
