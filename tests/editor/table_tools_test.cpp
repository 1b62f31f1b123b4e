// Table tools on a selection: add, multiply, steps, interpolate, taper, smooth, generators.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/edit_history.h"
#include "editor/table_tools.h"
#include "editor/tools_layout.h"

namespace {

using TableToolsTest = ToolsLayout<MapEditorFixture>;

// Both tools edit in place, so the results chain: 10 - 0.5 = 9.5, then 9.5 * 1.1 = 10.45. Cell
// [2][1] starts with the same value but stays unselected, so a tool that ignored the selection
// would show up there.
TEST_F(TableToolsTest, AddAndMultiplyChangeOnlySelectedCells) {
  fuel().grid[1][1] = 10;
  fuel().grid[2][1] = 10;
  fuel().selection[1][1] = 1;
  addToSelection(parts->editor, fuel(), -0.5f);
  EXPECT_FLOAT_EQ(fuel().grid[1][1], 9.5f);
  multiplySelection(parts->editor, fuel(), 110 * 0.01f);
  EXPECT_FLOAT_EQ(fuel().grid[1][1], 9.5f * 1.1f);
  EXPECT_FLOAT_EQ(fuel().grid[2][1], 10);
  // One history step for each tool call, however many cells the call changed.
  EXPECT_EQ(parts->history.newest, 2);
  EXPECT_TRUE(window.lastGridErase) << "tools repaint with erasing";
}

// Code 4 picks the first factor and code 9 the last, so 200 becomes 202 at code 4 and 180 at code
// 9. The cell goes back to 200 before each step because the factors would otherwise compound.
TEST_F(TableToolsTest, PercentStepsUseTheirSixFactors) {
  const float factors[] = {1.01f, 0.99f, 1.05f, 0.95f, 1.10f, 0.90f};
  fuel().selection[0][0] = 1;
  for (int code = 4; code <= 9; ++code) {
    fuel().grid[0][0] = 200;
    EXPECT_TRUE(percentStep(parts->editor, fuel(), code));
    EXPECT_FLOAT_EQ(fuel().grid[0][0], 200 * factors[code - 4]) << code;
  }
  EXPECT_FALSE(percentStep(parts->editor, fuel(), 3));
  EXPECT_FALSE(percentStep(parts->editor, fuel(), 10));
  // The refused codes 3 and 10 add no step to the six that were applied.
  EXPECT_EQ(parts->history.newest, 6);
}

// The rows lie at 500, 1000, 1500, 2000 and 3000 rpm, so 20 units over 2500 rpm give 4 for each
// 500. Row 3 gets 10 + 20 * 1500 / 2500 = 22; spacing by row index would give 25.
TEST_F(TableToolsTest, InterpolateYFollowsTheRpmSpacing) {
  fuel().grid[0][0] = 10;
  fuel().grid[0][4] = 30;
  selectBlock(fuel(), 0, 0, 0, 4);
  interpolate(parts->editor, fuel(), true);
  const float expect[] = {10, 14, 18, 22, 30};
  for (int y = 0; y < 5; ++y) EXPECT_FLOAT_EQ(fuel().grid[0][y], expect[y]) << y;
}

TEST_F(TableToolsTest, InterpolateXFollowsTheSensorAxisBytes) {
  // Columns 7, 8, 9 have axis bytes 80, 100, 120; column 10 has 140.
  fuel().grid[7][2] = 0;
  // 60 units over an axis span of 140 - 80 = 60 make one unit for each axis step, so column 8 gets
  // 100 - 80 = 20.
  fuel().grid[10][2] = 60;
  selectBlock(fuel(), 7, 2, 10, 2);
  interpolate(parts->editor, fuel(), false);
  const float expect[] = {0, 20, 40, 60};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(fuel().grid[7 + i][2], expect[i]) << i;
}

// Columns 3 and 4 both get axis value 50, so the span to interpolate over is zero. The tool has to
// leave the cells as they are, and an edit that does nothing must not use up a history step.
TEST_F(TableToolsTest, InterpolateBetweenEqualAxisValuesChangesNothingAndRecordsNoStep) {
  setSensorAxis({50, 50}, 3);
  fuel().grid[3][0] = 1;
  fuel().grid[4][0] = 7;
  selectBlock(fuel(), 3, 0, 4, 0);
  interpolate(parts->editor, fuel(), false);
  EXPECT_FLOAT_EQ(fuel().grid[4][0], 7);
  EXPECT_EQ(parts->history.newest, 0);
}

// The percentage is the factor at the far end. Columns 0 to 2 have axis values 10, 20 and 30, so
// 50 percent gives 0.75 in the middle. The second pair of arguments tapers along the rows; at 100
// it has no effect here.
TEST_F(TableToolsTest, TaperRunsFromOneToItsPercentage) {
  struct Case {
    bool leftToRight;
    float factors[3];
  } cases[] = {{true, {1, 0.75f, 0.5f}}, {false, {0.5f, 0.75f, 1}}};
  selectBlock(fuel(), 0, 1, 2, 1);
  for (const Case& c : cases) {
    // Taper multiplies what is in the cells, so each direction starts again from 100.
    for (int x = 0; x < 3; ++x) fuel().grid[x][1] = 100;
    taper(parts->editor, fuel(), 50, c.leftToRight, 100, true);
    for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(fuel().grid[x][1], 100 * c.factors[x]) << x;
  }
}

TEST_F(TableToolsTest, TaperAlongRowsAndAtOneHundredPercent) {
  selectBlock(fuel(), 0, 0, 0, 4);  // rpm 500 .. 3000
  for (int y = 0; y < 5; ++y) fuel().grid[0][y] = 100;
  taper(parts->editor, fuel(), 100, true, 100, true);
  for (int y = 0; y < 5; ++y) EXPECT_FLOAT_EQ(fuel().grid[0][y], 100);
  // The factor follows rpm, not the row number: at 1000 rpm it is 1 - 500 / 2500 = 0.8, which
  // makes 80 of 100.
  taper(parts->editor, fuel(), 100, true, 0, true);  // T->B: 1 at the first row, 0 at the last
  EXPECT_FLOAT_EQ(fuel().grid[0][0], 100);
  EXPECT_FLOAT_EQ(fuel().grid[0][1], 80);
  EXPECT_FLOAT_EQ(fuel().grid[0][4], 0);
}

// A 3 x 3 selected block with an outlier of 100 in its centre. Both axes are evenly spaced inside
// it, so the middle of each edge-to-edge line is the plain average of its two ends.
class SmoothTest : public TableToolsTest {
 protected:
  void SetUp() override {
    // The base class fills both axes from index 0, so it has to run before the three entries from
    // index 2 are replaced.
    TableToolsTest::SetUp();
    // Box columns 2..4 with axis bytes 10, 20, 30 and rows 2..4 at 1000, 1500, 2000 rpm.
    setLowRpmAxis({64, 96, 128}, 2);
    setSensorAxis({10, 20, 30}, 2);
    // Each inner group is one column read down its rows. The middle of the first column, 5, is the
    // average of 2 and 8, and the middle of the first row, 3, that of 2 and 4.
    const float cells[3][3] = {{2, 5, 8}, {3, 100, 10}, {4, 10, 12}};  // [x - 2][y - 2]
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y) fuel().grid[x + 2][y + 2] = cells[x][y];
    selectBlock(fuel(), 2, 2, 4, 4);
  }
};

// Each cell past the first row and column is blended towards two lines, ix across its row and iy
// down its column, and becomes the root of the product of the two blends. At 100 percent its old
// value no longer counts, so the centre's 100 gives way to about 6.98.
TEST_F(SmoothTest, FullAmountMovesInteriorOntoTheGeometricMeanOfTheEdgeLines) {
  smooth(parts->editor, fuel(), 100);
  // First row and column lie on their lines and stay.
  EXPECT_FLOAT_EQ(fuel().grid[2][3], 5);
  EXPECT_FLOAT_EQ(fuel().grid[3][2], 3);
  // Centre: ix = (5 + 10) / 2 = 7.5, iy = (3 + 10) / 2 = 6.5.
  EXPECT_NEAR(fuel().grid[3][3], std::sqrt(7.5 * 6.5), 1e-5);
  // Last column, middle row: ix is the cell itself (10), iy = (4 + 12) / 2 = 8.
  EXPECT_NEAR(fuel().grid[4][3], std::sqrt(80.0), 1e-5);
  EXPECT_EQ(parts->history.newest, 1);
}

// At zero percent both blends are the cell itself, so the result is the root of (-3) * (-3), which
// is 3: the sign is lost.
TEST_F(SmoothTest, ZeroAmountTurnsSecondPassCellsIntoTheirAbsoluteValue) {
  fuel().grid[3][3] = -3;
  smooth(parts->editor, fuel(), 0);
  EXPECT_FLOAT_EQ(fuel().grid[3][3], 3);
  EXPECT_FLOAT_EQ(fuel().grid[2][3], 5);
}

TEST_F(SmoothTest, NegativeProductLeavesTheCell) {
  fuel().grid[3][3] = -50;
  smooth(parts->editor, fuel(), 50);  // blends 7.5/2 - 25 < 0 and 6.5/2 - 25 < 0: product positive
  EXPECT_NEAR(fuel().grid[3][3], std::sqrt((3.75 - 25) * (3.25 - 25)), 1e-4);
  // The first call has replaced the centre with a positive root, about 21.5, so it is set to -50
  // again.
  fuel().grid[3][3] = -50;
  // Only the row's line is raised; iy stays 3.25 - 25 = -21.75. The product is then negative and
  // has no real root, so the cell keeps its value.
  fuel().grid[2][3] = 500;  // ix blend positive, iy blend negative
  smooth(parts->editor, fuel(), 50);
  EXPECT_FLOAT_EQ(fuel().grid[3][3], -50);
}

// Column 8 is the source: its value over its pressure, 50 / 100, is scaled by the taper and by r /
// g for each later column. Column 9 gets 0.5 * 68 / 0.5714286 = 59.5. The argument 80 is the taper
// in percent reached at column 11.
TEST_F(TableToolsTest, BoostFuelMapsRebuildColumnsFromColumnEight) {
  for (int y = 0; y < 10; ++y) fuel().grid[8][y] = 50;
  for (int x = 0; x < 8; ++x) fuel().grid[x][0] = 1;
  setBoostFuelMaps(parts->editor, 80);
  // A(8) = 100; A(9..11) = 120, 140, 160; g = 0.5714286; r = 68, 80, 91; taper 1, 0.9, 0.8.
  EXPECT_NEAR(fuel().grid[9][0], 0.5 * 1.0 * 68 / 0.5714286, 1e-3);
  EXPECT_NEAR(fuel().grid[10][3], 0.5 * 0.9 * 80 / 0.5714286, 1e-3);
  EXPECT_NEAR(fuel().grid[11][9], 0.5 * 0.8 * 91 / 0.5714286, 1e-3);
  EXPECT_FLOAT_EQ(fuel().grid[8][0], 50);
  EXPECT_FLOAT_EQ(fuel().grid[7][0], 1);
  EXPECT_EQ(parts->history.newest, 0) << "generators take no snapshot";
}

// The generators' constants are single-precision values; the arithmetic on them is not.
TEST_F(TableToolsTest, GeneratorsComputeInDoubleWithSinglePrecisionConstants) {
  // Widening the rounded float constants keeps their error, which a double literal would not have.
  // The comparisons below are exact, so they depend on it.
  const double g = 0.5714286f, h = 1 - 66 * static_cast<double>(0.01f);
  for (int y = 0; y < 10; ++y) fuel().grid[8][y] = 50;
  setBoostFuelMaps(parts->editor, 66);
  const int axis[] = {120, 140, 160};  // A(9), A(10), A(11); A(8) = 100
  for (int x = 9; x < 12; ++x) {
    // The product is cut to a whole number before the division: 120 * g is about 68.57 and counts
    // as 68.
    double r = std::trunc(axis[x - 9] * g);
    EXPECT_EQ(fuel().grid[x][0], static_cast<float>(50.0 / 100 * (1 - h * ((x - 9) / 2.0)) * r / g)) << x;
  }

  hooks.mapSensor = 3;
  MapView& ign = view(kIgnLo);
  for (int y = 0; y < 10; ++y) ign.grid[9][y] = 30;
  setIgnitionRetard(parts->editor, 2);
  // With mapSensor at 3 the factor is three times g, about 1.714. From 30, columns 10 and 11 come
  // to about 4.8 and -20.4.
  const double f = 3 * g;
  for (int x = 10; x < 12; ++x)
    EXPECT_EQ(ign.grid[x][0], static_cast<float>(30 - f * 2 * static_cast<double>(14.7f) * (x - 9) / 2)) << x;
}

// Column 8's axis value is the divisor, so zero must stop the generator before it writes. Row 1 is
// checked for NaN, which 0 / 0 would leave behind.
TEST_F(TableToolsTest, BoostFuelMapsLeaveMapsWithoutAColumnEightPressure) {
  setSensorAxis({0}, 8);
  fuel().grid[9][0] = 5;
  setBoostFuelMaps(parts->editor, 80);
  EXPECT_FLOAT_EQ(fuel().grid[9][0], 5);
  EXPECT_FALSE(std::isnan(fuel().grid[9][1]));
}

// Column 9 is the base and the retard grows by equal steps after it: 8.4 at column 10 and 16.8 at
// column 11, leaving 21.6 and 13.2.
TEST_F(TableToolsTest, IgnitionRetardLowersColumnsFromTheEleventh) {
  MapView& ign = view(kIgnLo);
  for (int y = 0; y < 10; ++y) ign.grid[9][y] = 30;
  setIgnitionRetard(parts->editor, 2);
  EXPECT_NEAR(ign.grid[10][0], 30 - 0.5714286 * 2 * 14.7 * 1 / 2, 1e-4);
  EXPECT_NEAR(ign.grid[11][5], 30 - 0.5714286 * 2 * 14.7 * 2 / 2, 1e-4);

  // With ten columns the last index is 9, so column 10 lies outside the map and its 99 must
  // survive.
  hooks.loColumns = 10;
  ign.grid[9][0] = 1;
  ign.grid[10][0] = 99;
  setIgnitionRetard(parts->editor, 2);
  EXPECT_FLOAT_EQ(ign.grid[10][0], 99) << "ten columns: nothing to retard";
  EXPECT_EQ(parts->history.newest, 0);
}

// One cell is selected, so each tool would have work to do; the absent cell functions alone must
// stop it, without a crash or a history step.
TEST_F(TableToolsTest, ToolsLeaveAViewWithoutFunctionsAlone) {
  MapView bare;
  bare.columns = bare.rows = 4;
  bare.selection[0][0] = 1;
  bare.grid[0][0] = 2;
  addToSelection(parts->editor, bare, 1);
  multiplySelection(parts->editor, bare, 3);
  interpolate(parts->editor, bare, true);
  taper(parts->editor, bare, 50, true, 50, true);
  smooth(parts->editor, bare, 50);
  EXPECT_FLOAT_EQ(bare.grid[0][0], 2);
  EXPECT_EQ(parts->history.newest, 0);

  // Add and multiply each need both cell functions.
  MapView half = bare;
  // Each copy gets just the function its tool is named after, so a check of that one alone would
  // let the edit through.
  half.functions.addToCell = view(kFuelLo).functions.addToCell;
  addToSelection(parts->editor, half, 1);
  MapView otherHalf = bare;
  otherHalf.functions.multiplyCell = view(kFuelLo).functions.multiplyCell;
  multiplySelection(parts->editor, otherHalf, 3);
  EXPECT_FLOAT_EQ(half.grid[0][0], 2);
  EXPECT_FLOAT_EQ(otherHalf.grid[0][0], 2);
  EXPECT_EQ(parts->history.newest, 0);
}

}  // namespace
