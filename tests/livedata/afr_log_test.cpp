// The logged air-fuel ratio per cell: weights at the cell edges, nothing outside the bound area.
#include "livedata/afr_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// What one cell must hold after a single sample: its share of that sample's weight of 1.
struct Weighted {
  int x, y;
  double weight;  // 0: nothing logged
};

TEST(AfrLog, SpreadsASampleOverTheFourCellsAroundThePoint) {
  struct Case {
    const char* what;
    int x, y, fx, fy, columns, rows;
    float sample;
    std::vector<Weighted> cells;
  };
  // The fractions count in 255ths, and a cell's weight is the product of its x and y shares. With
  // fx 51 and fy 102 the point lies 0.2 and 0.4 of the way on, so (3, 4) gets 0.8 * 0.6 = 0.48. A
  // share that falls outside the bound area is lost, not moved: at column 11 with fx 128 only
  // 127/255 remains.
  const Case cases[] = {
      {"on the cell itself", 3, 4, 0, 0, 12, 10, 14.0f, {{3, 4, 1}, {4, 4, 0}, {3, 5, 0}, {4, 5, 0}}},
      {"at the far edge of x", 3, 4, 255, 0, 12, 10, 14.0f, {{3, 4, 0}, {4, 4, 1}, {3, 5, 0}}},
      {"at the far edge of y", 3, 4, 0, 255, 12, 10, 14.0f, {{3, 4, 0}, {3, 5, 1}, {4, 5, 0}}},
      {"in between", 3, 4, 51, 102, 12, 10, 14.0f,
       {{3, 4, 0.8 * 0.6}, {4, 4, 0.2 * 0.6}, {3, 5, 0.8 * 0.4}, {4, 5, 0.2 * 0.4}}},
      {"last column: the next is outside", 11, 4, 128, 0, 12, 10, 14.0f,
       {{11, 4, 127.0 / 255}, {12, 4, 0}}},
      {"last row: the next is outside", 2, 9, 0, 128, 12, 10, 14.0f, {{2, 9, 127.0 / 255}, {2, 10, 0}}},
      {"outside the bound area", 12, 4, 0, 0, 12, 10, 14.0f, {{12, 4, 0}, {13, 4, 0}}},
      {"far outside the grid", 255, 255, 255, 255, 32, 32, 14.0f, {{31, 31, 0}}},
      {"a sample of 0", 3, 4, 0, 0, 12, 10, 0.0f, {{3, 4, 0}}},
      {"not finite", 3, 4, 0, 0, 12, 10, std::numeric_limits<float>::quiet_NaN(), {{3, 4, 0}}},
      {"infinite", 3, 4, 0, 0, 12, 10, std::numeric_limits<float>::infinity(), {{3, 4, 0}}},
  };
  for (const Case& c : cases) {
    AfrLog log;
    addAfrSample(log, 0, c.x, c.y, static_cast<std::uint8_t>(c.fx), static_cast<std::uint8_t>(c.fy), c.columns,
                 c.rows, c.sample);
    for (const Weighted& w : c.cells) {
      double mean = 0, weight = 0;
      const bool logged = afrCell(log, 0, w.x, w.y, mean, weight);
      // The weight is checked for unlogged cells too, so afrCell must set it to 0 when it returns
      // false; the mean counts only when something was logged.
      EXPECT_EQ(logged, w.weight > 0) << c.what << " " << w.x << "," << w.y;
      EXPECT_NEAR(weight, w.weight, 1e-12) << c.what << " " << w.x << "," << w.y;
      if (logged) {
        // A single sample's weighted mean is the sample itself, however small the cell's share.
        EXPECT_NEAR(mean, 14.0, 1e-12) << c.what;
      }
    }
    double mean, weight;
    EXPECT_FALSE(afrCell(log, 1, c.x, c.y, mean, weight)) << c.what << ": Fuel Hi untouched";
  }
}

TEST(AfrLog, KeepsTheWeightedMeanUntilCleared) {
  AfrLog log;
  addAfrSample(log, 1, 2, 2, 0, 0, 16, 16, 12.0f);
  addAfrSample(log, 1, 2, 2, 0, 0, 16, 16, 15.0f);
  addAfrSample(log, 1, 2, 2, 0, 0, 16, 16, 15.0f);
  // The sample is addressed to (1, 2), but fx 255 moves all of it one column on, making four
  // samples and a mean of 55 / 4 = 13.75.
  addAfrSample(log, 1, 1, 2, 255, 0, 16, 16, 13.0f);  // all of its weight on (2, 2) too
  double mean = 0, weight = 0;
  ASSERT_TRUE(afrCell(log, 1, 2, 2, mean, weight));
  EXPECT_DOUBLE_EQ(weight, 4);
  EXPECT_DOUBLE_EQ(mean, (12.0 + 15 + 15 + 13) / 4);
  clearAfrLog(log);
  EXPECT_FALSE(afrCell(log, 1, 2, 2, mean, weight));
  // `weight` still held 4 from the read above, so this shows that a failed read overwrites it.
  EXPECT_EQ(weight, 0);
}

}  // namespace
