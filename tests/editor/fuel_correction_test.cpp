// The logged air-fuel ratio per cell (weights at the cell edges, outside the bound area) and
// the "Correct" tool (clamp, minimum weight, one undoable step).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "editor/edit_history.h"
#include "editor/fuel_correction.h"
#include "editor/map_editor_fixture.h"
#include "livedata/afr_log.h"
#include "shell/table_tools_commands.h"

namespace {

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
      EXPECT_EQ(logged, w.weight > 0) << c.what << " " << w.x << "," << w.y;
      EXPECT_NEAR(weight, w.weight, 1e-12) << c.what << " " << w.x << "," << w.y;
      if (logged) EXPECT_NEAR(mean, 14.0, 1e-12) << c.what;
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
  addAfrSample(log, 1, 1, 2, 255, 0, 16, 16, 13.0f);  // all of its weight on (2, 2) too
  double mean = 0, weight = 0;
  ASSERT_TRUE(afrCell(log, 1, 2, 2, mean, weight));
  EXPECT_DOUBLE_EQ(weight, 4);
  EXPECT_DOUBLE_EQ(mean, (12.0 + 15 + 15 + 13) / 4);
  clearAfrLog(log);
  EXPECT_FALSE(afrCell(log, 1, 2, 2, mean, weight));
  EXPECT_EQ(weight, 0);
}

TEST(Correction, ScalesByMeanOverTargetWithinTheClamp) {
  struct Case {
    const char* what;
    Correction correction;
    double mean, weight;
    bool applies;
    double factor;
  };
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
    double factor = 0;
    EXPECT_EQ(correctionFactor(c.correction, c.mean, c.weight, factor), c.applies) << c.what;
    EXPECT_NEAR(factor, c.factor, 1e-12) << c.what;
  }
}

class CorrectToolTest : public MapEditorFixture {
 protected:
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();
    parts->document.open = true;
    resumeSnapshots(parts->editor);
    startHistory(parts->editor);
  }
};

TEST_F(CorrectToolTest, CorrectsSelectedCellsWithEnoughWeightAsOneUndoableStep) {
  MapView& fuel = view(kFuelLo);
  for (int x = 0; x < 4; ++x) fuel.grid[x][1] = 20;
  AfrLog log;
  for (int i = 0; i < 3; ++i) {
    addAfrSample(log, 0, 0, 1, 0, 0, fuel.columns, fuel.rows, 15.435f);  // 5 % lean
    addAfrSample(log, 0, 1, 1, 0, 0, fuel.columns, fuel.rows, 30.0f);    // far lean: clamped
    addAfrSample(log, 0, 3, 1, 0, 0, fuel.columns, fuel.rows, 10.0f);    // outside the selection
  }
  addAfrSample(log, 0, 2, 1, 0, 0, fuel.columns, fuel.rows, 10.0f);  // weight 1: too little
  selectBlock(fuel, 0, 1, 2, 1);
  const int before = undoableSteps(parts->editor);
  LoggedRatios logged;
  readLoggedRatios(log, fuel, logged);
  ASSERT_TRUE(correctSelection(parts->editor, fuel, logged, Correction{14.7, 10, 2}));
  EXPECT_FLOAT_EQ(fuel.grid[0][1], 20 * static_cast<float>(15.435f / 14.7));
  EXPECT_FLOAT_EQ(fuel.grid[1][1], 20 * 1.1f);
  EXPECT_FLOAT_EQ(fuel.grid[2][1], 20);
  EXPECT_FLOAT_EQ(fuel.grid[3][1], 20);
  EXPECT_EQ(undoableSteps(parts->editor), before + 1);
  stepBack(parts->editor);
  for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(fuel.grid[x][1], 20) << x;
  stepForward(parts->editor);
  EXPECT_FLOAT_EQ(fuel.grid[1][1], 20 * 1.1f);
  // Ignition maps have no logged ratio: left alone, no step.
  selectBlock(view(kIgnLo), 0, 0, 1, 1);
  readLoggedRatios(log, view(kIgnLo), logged);
  EXPECT_FALSE(correctSelection(parts->editor, view(kIgnLo), logged, Correction{}));
  EXPECT_EQ(undoableSteps(parts->editor), before + 1);
}

}  // namespace
