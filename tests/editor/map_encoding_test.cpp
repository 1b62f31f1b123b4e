// Fuel and ignition bytes: decode, encode, multiplier choice and the clamps at the ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/map_encoding.h"
#include "editor/map_editor_fixture.h"

namespace {

// Checks the byte coding of the fuel and ignition maps, first through the pure conversion
// functions and then through a bound view. The view tests set `hooks` and poke bytes before
// `bindAndPopulate`, edit the decoded grid, encode it and compare both the pool bytes and the
// grid. Since encoding also writes the clamped or truncated values back, the grid afterwards holds
// what the bytes can express.
struct IgnitionCase {
  float value;
  std::uint8_t byte;
};

// A byte stands for byte / 4 - 6 degrees, so 0 to 255 covers -6 to 57.75. NaN and infinity have
// rows of their own because converting them straight to an integer is undefined in C++.
TEST(IgnitionByte, EncodesQuarterDegreesAndClampsTheEnds) {
  const IgnitionCase cases[] = {
      {-6.0f, 0},   {0.0f, 24},    {57.75f, 255}, {10.3f, 65},  // 65.2 truncates
      {-7.3f, 0},   {58.0f, 255},  {1000.0f, 255}, {-1e30f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 255},
  };
  for (const IgnitionCase& c : cases) EXPECT_EQ(ignitionByte(c.value), c.byte) << c.value;
}

struct MultiplierCase {
  float max;
  int k;
};

// A cell is worth byte * k / 4, so a column maximum of 1000 gives q = 4000 and needs k = 16, as 15
// * 255 is only 3825. 63.76 gives 255.04, which truncates to 255 and still takes k = 1.
TEST(FuelMultiplier, IsTheSmallestThatFitsTheColumnMaximum) {
  const MultiplierCase cases[] = {
      {0, 1},      {63.75f, 1}, {63.76f, 1},  // q = 255
      {64, 2},     {1000, 16},  {16192.5f, 254}, {20000, 254}, {-5, 1},
      {std::numeric_limits<float>::quiet_NaN(), 1},
      {std::numeric_limits<float>::infinity(), 254},
  };
  for (const MultiplierCase& c : cases) EXPECT_EQ(fuelMultiplierFor(c.max), c.k) << c.max;
}

TEST(FuelByte, ClampsToTheByteRange) {
  EXPECT_EQ(fuelByte(400, 16), 100);
  EXPECT_EQ(fuelByte(16192.5f, 254), 255);
  EXPECT_EQ(fuelByte(30000, 254), 255);  // beyond 16192.5: the largest encodable value
  EXPECT_EQ(fuelByte(-3, 1), 0);         // negative: 0
  EXPECT_EQ(fuelByte(std::numeric_limits<float>::quiet_NaN(), 4), 0);
}

using MapEncodingTest = MapEditorFixture;

TEST_F(MapEncodingTest, IgnitionDecodesAndEncodesItsBytes) {
  hooks.loColumns = 3;
  hooks.loRows = 1;
  const std::int32_t p = static_cast<std::int32_t>(hooks.loIgn);
  poke(p, 0);
  poke(p + 1, 24);
  poke(p + 2, 255);
  bindAndPopulate();
  MapView& ign = view(kIgnLo);
  EXPECT_FLOAT_EQ(ign.grid[0][0], -6.0f);
  EXPECT_FLOAT_EQ(ign.grid[1][0], 0.0f);
  EXPECT_FLOAT_EQ(ign.grid[2][0], 57.75f);

  ign.grid[0][0] = -7.3f;
  ign.grid[1][0] = 12.5f;
  ign.grid[2][0] = 99.0f;
  // Calling the encoder directly, without the repopulate in `dump`, shows that the -6 comes from
  // the encoder.
  ign.functions.encodeMap(parts->editor, ign, ign.grid, ign.columns, ign.rows);
  EXPECT_FLOAT_EQ(ign.grid[0][0], -6.0f) << "a value below -6 becomes -6 in the grid itself";
  EXPECT_EQ(peek(p), 0);
  EXPECT_EQ(peek(p + 1), 74);
  EXPECT_EQ(peek(p + 2), 255);
}

TEST_F(MapEncodingTest, FuelColumnsKeepTheirOwnMultiplier) {
  hooks.loColumns = 4;
  hooks.loRows = 2;
  const std::int32_t p = static_cast<std::int32_t>(hooks.loFuel);
  // With k = 16 this decodes to 100 * 16 / 4 = 400. The multipliers follow the 4 x 2 cells, hence
  // the offset 8.
  poke(p + 0, 100);      // cell [0][0]
  poke(p + 8 + 0, 16);   // multiplier of column 0
  bindAndPopulate();
  MapView& fuel = view(kFuelLo);
  EXPECT_FLOAT_EQ(fuel.grid[0][0], 400.0f);

  // Column maxima 1000, 63.75, 0 and 20000 (beyond what a byte can hold).
  float values[4][2] = {{1000, 500}, {63.75f, 10}, {0, 0}, {20000, 100}};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) fuel.grid[x][y] = values[x][y];
  dump(parts->editor, fuel);
  const int multipliers[4] = {16, 1, 1, 254};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(peek(p + 8 + x), multipliers[x]) << "column " << x;
  EXPECT_EQ(peek(p + 0), 250);
  EXPECT_EQ(peek(p + 4), 125);
  EXPECT_EQ(peek(p + 3), 255) << "20000 clamps to 16192.5";
  EXPECT_FLOAT_EQ(fuel.grid[0][1], 500.0f);
  EXPECT_FLOAT_EQ(fuel.grid[1][0], 63.75f);
  EXPECT_FLOAT_EQ(fuel.grid[2][0], 0.0f);
  EXPECT_FLOAT_EQ(fuel.grid[3][0], 16192.5f);
  EXPECT_FLOAT_EQ(fuel.grid[3][1], 63.5f) << "100 * 4 / 254 = 1.57 truncates to byte 1";
}

TEST_F(MapEncodingTest, FuelDecodeAsksTheHooksOncePerPopulateNotPerCell) {
  bindAndPopulate();
  int before = hooks.calls;
  populate(parts->editor, view(kFuelLo));
  // The default low map has 120 cells, so a hook call per cell would far exceed 3.
  EXPECT_EQ(hooks.calls - before, 3);
}

TEST_F(MapEncodingTest, EbcMapHasNoEncoderAndRepopulatesToZero) {
  bindAndPopulate();
  MapView& ebc = view(kEbcMap);
  ebc.grid[2][3] = 77;
  const std::int32_t p = static_cast<std::int32_t>(hooks.ebc);
  // Row 3, column 2 of a map 12 columns wide. The byte is not 0, so the zero in the grid
  // afterwards cannot have been read from it.
  poke(p + 3 * 12 + 2, 9);
  dump(parts->editor, ebc);
  EXPECT_EQ(ebc.grid[2][3], 0.0f);
  EXPECT_EQ(peek(p + 3 * 12 + 2), 9) << "no encoder: the image keeps its byte";
}

}  // namespace

namespace {

TEST_F(MapEncodingTest, WholeMapDecodersMatchTheirCellFunctions) {
  // Covers 0x1000 to 0x17FF, which holds all the layout's default map and axis addresses.
  for (int i = 0; i < 0x800; ++i) poke(0x1000 + i, static_cast<std::uint8_t>(i * 37 + i / 7));
  bindAndPopulate();
  for (int t = 0; t < kMapViewCount; ++t) {
    MapView& v = view(t);
    MapGrid fast;
    std::copy(&v.grid[0][0], &v.grid[0][0] + 1024, &fast[0][0]);
    // Wipes the first result, so a cell the second populate skips cannot pass on its old value.
    for (int x = 0; x < 32; ++x)
      for (int y = 0; y < 32; ++y) v.grid[x][y] = -1;
    auto decodeMap = v.functions.decodeMap;
    // Without `decodeMap`, populate has to fill the grid by the slower path. The pointer is put
    // back afterwards, and the results must be exactly equal.
    v.functions.decodeMap = nullptr;
    populate(parts->editor, v);
    v.functions.decodeMap = decodeMap;
    for (int x = 0; x < v.columns; ++x)
      for (int y = 0; y < v.rows; ++y) ASSERT_EQ(v.grid[x][y], fast[x][y]) << t << " [" << x << "][" << y << "]";
  }
}

}  // namespace
