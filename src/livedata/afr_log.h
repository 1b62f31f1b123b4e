// The air-fuel ratio logged per cell of Fuel Lo and Fuel Hi: a weighted mean of overlay
// input 2 over the polls, each sample spread over the four cells around the operating point.
#pragma once

#include <cstdint>

inline constexpr int kAfrMaps = 2;  // Fuel Lo, Fuel Hi: the table numbers 0 and 1
inline constexpr int kAfrGridSize = 32;

struct AfrLog {
  double weight[kAfrMaps][kAfrGridSize][kAfrGridSize] = {};  // [map][x][y]
  double sum[kAfrMaps][kAfrGridSize][kAfrGridSize] = {};     // weighted sum of the samples
};

void clearAfrLog(AfrLog& log);
// One sample at (x + fx / 255, y + fy / 255) of a map bound to columns x rows cells: cells
// (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) get (1 - a)(1 - b), a(1 - b), (1 - a)b, ab with
// a = fx / 255, b = fy / 255. Cells outside the bound area are skipped; a sample of 0 or not
// finite is not counted. `map` outside 0 .. 1 does nothing.
void addAfrSample(AfrLog& log, int map, std::int64_t x, std::int64_t y, std::uint8_t fx, std::uint8_t fy,
                  int columns, int rows, float sample);
// The cell's weight and mean; false (both 0) where nothing was logged or outside the grid.
bool afrCell(const AfrLog& log, int map, int x, int y, double& mean, double& weight);
