// Binding, populate and dump of the views, the table numbering, and the gradient colours.
#include <gtest/gtest.h>

#include <string>

#include "editor/map_editor_fixture.h"

namespace {

using MapViewTest = MapEditorFixture;

// The EBC map has no size hooks in the layout and is expected to have the size of the low maps.
TEST_F(MapViewTest, OpenBindsEachViewToItsHooks) {
  bindAndPopulate();
  struct Expect {
    int table;
    double position;
    int columns, rows;
  } expects[] = {
      {kFuelLo, hooks.loFuel, 12, 10}, {kFuelHi, hooks.hiFuel, 12, 8},
      {kIgnLo, hooks.loIgn, 12, 10},   {kIgnHi, hooks.hiIgn, 12, 8},
      {kEbcMap, hooks.ebc, 12, 10},
  };
  for (const Expect& e : expects) {
    EXPECT_EQ(view(e.table).dataPosition, e.position) << e.table;
    EXPECT_EQ(view(e.table).columns, e.columns) << e.table;
    EXPECT_EQ(view(e.table).rows, e.rows) << e.table;
  }
}

// The grid array is 32 x 32, so 40 columns would run past it and a negative count becomes 0. The
// log keeps the values the hooks gave, not the clamped ones.
TEST_F(MapViewTest, CountsOutsideTheGridAreClampedAndLogged) {
  hooks.loColumns = 40;
  hooks.loRows = -3;
  bindAndPopulate();
  EXPECT_EQ(view(kFuelLo).columns, 32);
  EXPECT_EQ(view(kFuelLo).rows, 0);
  std::string log = scriptLog();
  EXPECT_NE(log.find("Fuel Lo column count 40"), std::string::npos) << log;
  EXPECT_NE(log.find("Fuel Lo row count -3"), std::string::npos) << log;
}

// Cells lie row by row, so cell [x][y] is at position + y * 12 + x. With the map 5 bytes before
// the end, only [0][0] to [4][0] have a byte in the pool.
TEST_F(MapViewTest, MapPastThePoolTouchesOnlyPoolBytes) {
  hooks.loIgn = kPoolSize - 5;  // 12 x 10 cells, only 5 of them inside
  bindAndPopulate();
  MapView& ign = view(kIgnLo);
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 10; ++y) ign.grid[x][y] = 1.0f;
  // Cleared first, so the 28 below must come from the dump: (1 + 6) * 4.
  parts->document.pool.bytes[kPoolSize - 1] = 0;
  dump(parts->editor, ign);
  EXPECT_EQ(peek(kPoolSize - 1), 28) << "the last pool byte holds cell [4][0]";
  EXPECT_FLOAT_EQ(ign.grid[4][0], 1.0f);
  EXPECT_FLOAT_EQ(ign.grid[5][0], 1.0f) << "cells past the pool keep their values";
  EXPECT_NE(scriptLog().find("Ign Lo map at"), std::string::npos);

  // The same rule at the front of the pool: -7 + 7 = 0, and 2 degrees encodes as (2 + 6) * 4 = 32.
  // `ign` stays usable because binding again updates the same view object.
  hooks.loIgn = -7;
  bindAndPopulate();
  ign.grid[7][0] = 2.0f;
  dump(parts->editor, ign);
  EXPECT_EQ(peek(0), 32) << "cell [7][0] lies at buffer index 0";
}

TEST_F(MapViewTest, PopulateKeepsCellsOutsideTheBoundSize) {
  hooks.loColumns = 2;
  hooks.loRows = 2;
  // Written before the bind, so both the bind and the populate must leave it alone. Cell [1][1]
  // lies inside the 2 x 2 size and is overwritten by its decoded zero byte, -6.
  view(kIgnLo).grid[5][5] = 3.5f;
  bindAndPopulate();
  EXPECT_FLOAT_EQ(view(kIgnLo).grid[5][5], 3.5f);
  EXPECT_FLOAT_EQ(view(kIgnLo).grid[1][1], -6.0f);
}

TEST_F(MapViewTest, DumpRepaintsEveryGridWithoutErasing) {
  bindAndPopulate();
  dumpAll(parts->editor);
  // Exactly 1 also means that the bind and populate before it repainted nothing.
  for (int t = 0; t < kMapViewCount; ++t) EXPECT_EQ(window.gridRepaints[t], 1) << t;
  EXPECT_FALSE(window.lastGridErase);
}

// Numbers 0 to 4 are views, and 5 to 8 are the live logs of views 0 to 3. The EBC map has no live
// log number, and each lookup gives null outside its own range.
TEST_F(MapViewTest, TableNumbersNameViewsAndLiveLogs) {
  EXPECT_EQ(mapViewOf(parts->editor, 3), &view(kIgnHi));
  EXPECT_EQ(mapViewOf(parts->editor, 5), nullptr);
  EXPECT_EQ(mapViewOf(parts->editor, -1), nullptr);
  EXPECT_EQ(liveLogOf(parts->editor, 5), &view(kFuelLo).liveLog);
  EXPECT_EQ(liveLogOf(parts->editor, 8), &view(kIgnHi).liveLog);
  EXPECT_EQ(liveLogOf(parts->editor, 4), nullptr);
  EXPECT_EQ(liveLogOf(parts->editor, 9), nullptr);
}

struct ColourCase {
  int table;
  float value;
  int mode;
  platform::Rgb colour;
};

TEST_F(MapViewTest, ColourRunsFromBlueToRedBetweenTheLimits) {
  const ColourCase cases[] = {
      {kFuelLo, 0, kModeGrid, {64, 64, 255}},
      {kFuelLo, 1000, kModeGrid, {255, 64, 64}},
      {kFuelLo, 5000, kModeGrid, {255, 64, 64}},   // clamped to the upper limit
      {kFuelLo, 500, kModeGrid, {159, 64, 159}},
      {kIgnLo, -6, kModeGrid, {64, 64, 255}},
      {kIgnLo, 24.5f, kModeGrid, {159, 64, 159}},
      {kFuelLo, 50, kModeDutyCycle, {159, 64, 159}},   // duty cycle: 0 to 100
      {kFuelLo, 150, kModeDutyCycle, {255, 64, 64}},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(colourOf(view(c.table), c.value, c.mode), c.colour) << c.table << " " << c.value;
}

}  // namespace
