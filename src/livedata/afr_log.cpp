// Weighted air-fuel ratio per cell.
#include "livedata/afr_log.h"

#include <cmath>

namespace {

// Tests the bound map and the array size separately, because `columns` and `rows` come from the
// caller and may exceed the log.
bool inside(std::int64_t x, std::int64_t y, int columns, int rows) {
  return x >= 0 && y >= 0 && x < columns && y < rows && x < kAfrGridSize && y < kAfrGridSize;
}

}  // namespace

void clearAfrLog(AfrLog& log) { log = AfrLog{}; }

void addAfrSample(AfrLog& log, int map, std::int64_t x, std::int64_t y, std::uint8_t fx, std::uint8_t fy,
                  int columns, int rows, float sample) {
  if (map < 0 || map >= kAfrMaps || sample == 0 || !std::isfinite(sample)) return;
  // The four weights add up to 1: fx = 51 and fy = 102 give 0.48, 0.12, 0.32 and 0.08. The share
  // of a corner outside the map is dropped, not passed to the others.
  const double a = fx / 255.0, b = fy / 255.0, v = sample;
  const struct {
    int dx, dy;
    double weight;
  } corners[] = {{0, 0, (1 - a) * (1 - b)}, {1, 0, a * (1 - b)}, {0, 1, (1 - a) * b}, {1, 1, a * b}};
  for (const auto& c : corners) {
    const std::int64_t cx = x + c.dx, cy = y + c.dy;
    if (!inside(cx, cy, columns, rows)) continue;
    log.weight[map][cx][cy] += c.weight;
    log.sum[map][cx][cy] += c.weight * v;
  }
}

bool afrCell(const AfrLog& log, int map, int x, int y, double& mean, double& weight) {
  mean = weight = 0;
  if (map < 0 || map >= kAfrMaps || !inside(x, y, kAfrGridSize, kAfrGridSize)) return false;
  weight = log.weight[map][x][y];
  // Also true for a cell that was only ever given weight 0, as a neighbour is when fx is 0, and
  // keeps the division below from dividing by 0.
  if (!(weight > 0)) {
    weight = 0;
    return false;
  }
  mean = log.sum[map][x][y] / weight;
  return true;
}
