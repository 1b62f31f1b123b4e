// Axis labels: map-sensor pressure (vacuum or boost, with the flag) and the two rpm axes.
#include <gtest/gtest.h>

#include <string>

#include "editor/map_editor_fixture.h"
#include "editor/map_labels.h"

namespace {

using MapLabelTest = MapEditorFixture;

struct SensorCase {
  double scale;
  int column;
  int axisByte;
  const char* text;
  int flag;
};

TEST_F(MapLabelTest, MapSensorLabelShowsVacuumOrBoost) {
  const SensorCase cases[] = {
      {1, 0, 0, "26.79", 0},    // byte 0 at column 0 is a real reading
      {1, 1, 230, "0.12", 0},
      {2, 1, 230, "14.58", 1},
      {1, 3, 0, "0.00", 1},     // zero past column 0: the axis end, f = 1000 mbar
      {1, 2, 255, "0.12", 0},   // e is at most 254
  };
  for (const SensorCase& c : cases) {
    hooks.mapSensor = c.scale;
    setSensorAxis({c.axisByte}, c.column);
    parts->mapLabels.boostLabelFlag = static_cast<std::uint8_t>(1 - c.flag);
    EXPECT_STREQ(mapSensorLabel(parts->editor, c.column), c.text) << "column " << c.column;
    EXPECT_EQ(parts->mapLabels.boostLabelFlag, c.flag) << "column " << c.column;
  }
  parts->mapLabels.boostLabelFlag = 1;
  EXPECT_STREQ(mapSensorLabel(parts->editor, -1), "in/Hg");
  EXPECT_EQ(parts->mapLabels.boostLabelFlag, 0);
}

struct RpmCase {
  int row;
  int axisByte;
  const char* low;
  const char* high;
};

TEST_F(MapLabelTest, RpmLabelsDecodeTheirAxes) {
  const RpmCase cases[] = {
      {0, 0, "500", "0"},        // byte 0 counts as 0 only in row 0
      {1, 64, "1000", "2252"},
      {2, 128, "2000", "4505"},
      {3, 255, "7940", "8976"},
      {4, 100, "1563", "3520"},
      {5, 0, "7940", "8976"},    // zero past row 0: read as 255
  };
  for (const RpmCase& c : cases) {
    poke(static_cast<std::int32_t>(hooks.loRpm) + c.row, static_cast<std::uint8_t>(c.axisByte));
    poke(static_cast<std::int32_t>(hooks.hiRpm) + c.row, static_cast<std::uint8_t>(c.axisByte));
    EXPECT_STREQ(lowRpmLabel(parts->editor, c.row), c.low) << "row " << c.row;
    EXPECT_STREQ(highRpmLabel(parts->editor, c.row), c.high) << "row " << c.row;
  }
  EXPECT_STREQ(lowRpmLabel(parts->editor, -1), "RPM");
  EXPECT_STREQ(highRpmLabel(parts->editor, -1), "RPM");
}

TEST_F(MapLabelTest, AxisOutsideThePoolReadsZeroBytes) {
  hooks.loRpm = kPoolSize - 1;
  EXPECT_STREQ(lowRpmLabel(parts->editor, 5), "7940");  // past the pool: byte 0, read as 255
  hooks.mapScale = -100;
  EXPECT_STREQ(mapSensorLabel(parts->editor, 0), "26.79");
}

TEST(LabelNumber, ReadsLeadingDigits) {
  EXPECT_EQ(labelNumber("7940"), 7940);
  EXPECT_EQ(labelNumber("RPM"), 0);
  EXPECT_EQ(labelNumber("26.79"), 26);
  EXPECT_EQ(labelNumber(""), 0);
  EXPECT_EQ(labelNumber(nullptr), 0);
}

}  // namespace
