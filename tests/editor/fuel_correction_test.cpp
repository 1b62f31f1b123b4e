// The "Correct" tool's factor: the logged mean over the target, within the clamp, only with
// enough weight.
#include <gtest/gtest.h>

#include "editor/fuel_correction.h"

namespace {

// A refused correction still has to write a factor of 1.0, so a caller that multiplies by it
// changes nothing.
TEST(Correction, ScalesByMeanOverTargetWithinTheClamp) {
  struct Case {
    const char* what;
    Correction correction;
    double mean, weight;
    bool applies;
    double factor;
  };
  // The fields are target, largest change in percent and least weight. Against 14.7, a mean of
  // 18.0 gives 1.22 and is held at 1.10. A weight equal to the minimum applies, but zero weight is
  // refused even with a minimum of 0.
  const Case cases[] = {
      {"lean by 5 %", {14.0, 10, 2}, 14.7, 3, true, 14.7 / 14.0},
      {"rich", {14.7, 10, 2}, 14.0, 2, true, 14.0 / 14.7},
      {"clamped above", {14.7, 10, 2}, 18.0, 5, true, 1.10},
      {"clamped below", {14.7, 10, 2}, 11.0, 5, true, 0.90},
      {"max change 0", {14.7, 0, 2}, 16.0, 5, true, 1.0},
      {"weight below the minimum", {14.7, 10, 2}, 16.0, 1.999, false, 1.0},
      {"nothing logged", {14.7, 10, 0}, 0, 0, false, 1.0},
      {"target 0", {0, 10, 2}, 14.0, 5, false, 1.0},
      {"negative target", {-14.7, 10, 2}, 14.0, 5, false, 1.0},
  };
  for (const Case& c : cases) {
    // Zero is no expected result, so a factor left unwritten fails.
    double factor = 0;
    EXPECT_EQ(correctionFactor(c.correction, c.mean, c.weight, factor), c.applies) << c.what;
    EXPECT_NEAR(factor, c.factor, 1e-12) << c.what;
  }
}

}  // namespace
