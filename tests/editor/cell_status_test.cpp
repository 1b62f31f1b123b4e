// What the status bar's Cell part tells: the value a save would store and its byte for each
// map kind (checked against a real encode and decode), the text with its labels, the
// selection's spread, the cell under the pointer before the current cell, an extra part.
#include <gtest/gtest.h>

#include <string>

#include "editor/cell_status.h"
#include "editor/grid_cursor.h"
#include "editor/map_labels.h"
#include "editor/map_selection.h"
#include "editor/map_editor_fixture.h"

namespace {

class CellStatusTest : public MapEditorFixture {
 protected:
  void SetUp() override {
    MapEditorFixture::SetUp();
    bindAndPopulate();
  }
  StoredCell stored(int table, int x, int y) {
    StoredCell cell;
    EXPECT_TRUE(storedCellOf(parts->editor, view(table), x, y, cell));
    return cell;
  }
  std::string status(int table, const char* extra = nullptr) {
    char text[512];
    std::size_t n = cellStatusText(parts->editor, view(table), text, sizeof text, extra);
    return std::string(text, n);
  }
  // Every bound cell's stored value and byte equal what dump leaves in the grid and image.
  void expectSameAsDump(int table) {
    MapView& v = view(table);
    StoredCell before[kGridSize][kGridSize];
    for (int x = 0; x < v.columns; ++x)
      for (int y = 0; y < v.rows; ++y) before[x][y] = stored(table, x, y);
    dump(parts->editor, v);
    for (int x = 0; x < v.columns; ++x)
      for (int y = 0; y < v.rows; ++y) {
        EXPECT_EQ(before[x][y].stored, v.grid[x][y]) << table << " [" << x << "][" << y << "]";
        EXPECT_EQ(before[x][y].byte, peek(before[x][y].address)) << table << " [" << x << "][" << y << "]";
      }
  }
};

TEST_F(CellStatusTest, FuelShowsTheColumnMultiplierItsLargestValueChooses) {
  MapView& fuel = view(kFuelLo);
  for (int y = 0; y < 10; ++y) fuel.grid[3][y] = 10;
  fuel.grid[3][2] = 70.3f;  // the largest: q = 281, multiplier 2
  StoredCell small = stored(kFuelLo, 3, 0);
  StoredCell even = stored(kFuelLo, 3, 2);
  fuel.grid[3][7] = 1000;  // the column now needs multiplier 16
  StoredCell big = stored(kFuelLo, 3, 0);
  StoredCell odd = stored(kFuelLo, 3, 2);
  EXPECT_EQ(small.address, 0x1000 + 0 * 12 + 3);
  EXPECT_EQ(odd.address, 0x1000 + 2 * 12 + 3);
  EXPECT_FLOAT_EQ(small.stored, 10);  // 4 * 10 / 2 -> byte 20 -> 20 * 2 / 4
  EXPECT_EQ(small.byte, 20);
  EXPECT_FLOAT_EQ(even.stored, 70);   // 281.2 / 2 -> byte 140 -> 140 * 2 / 4
  EXPECT_EQ(even.byte, 140);
  EXPECT_FLOAT_EQ(big.stored, 8);     // 40 / 16 -> byte 2 -> 2 * 16 / 4
  EXPECT_EQ(big.byte, 2);
  EXPECT_FLOAT_EQ(odd.value, 70.3f);
  EXPECT_FLOAT_EQ(odd.stored, 68);    // 281.2 / 16 -> byte 17 -> 17 * 16 / 4
  EXPECT_EQ(odd.byte, 17);
  expectSameAsDump(kFuelLo);
}

TEST_F(CellStatusTest, IgnitionShowsTheClampAndTheQuarterSteps) {
  MapView& ign = view(kIgnLo);
  struct Case {
    float value, stored;
    int byte;
  } cases[] = {{-7.3f, -6, 0}, {0, 0, 24}, {12.6f, 12.5f, 74}, {57.75f, 57.75f, 255}, {80, 57.75f, 255}};
  int x = 0;
  for (const Case& c : cases) {
    ign.grid[x][1] = c.value;
    StoredCell cell = stored(kIgnLo, x, 1);
    EXPECT_FLOAT_EQ(cell.stored, c.stored) << c.value;
    EXPECT_EQ(cell.byte, c.byte) << c.value;
    EXPECT_EQ(cell.address, 0x1200 + 12 + x);
    ++x;
  }
  expectSameAsDump(kIgnLo);
}

TEST_F(CellStatusTest, EbcStoresNothingAndKeepsItsImageByte) {
  poke(0x1400 + 2 * 12 + 5, 0x7E);
  view(kEbcMap).grid[5][2] = 140;  // a script's value
  StoredCell cell = stored(kEbcMap, 5, 2);
  EXPECT_FLOAT_EQ(cell.value, 140);
  EXPECT_FLOAT_EQ(cell.stored, 0);
  EXPECT_EQ(cell.byte, 0x7E);
  expectSameAsDump(kEbcMap);
}

TEST_F(CellStatusTest, OutsideTheBoundAreaThereIsNoCell) {
  StoredCell cell;
  EXPECT_FALSE(storedCellOf(parts->editor, view(kFuelLo), 12, 0, cell));
  EXPECT_FALSE(storedCellOf(parts->editor, view(kFuelLo), 0, 10, cell));
  EXPECT_FALSE(storedCellOf(parts->editor, view(kFuelLo), -1, 0, cell));
  bind(parts->editor, view(kIgnHi), kPoolSize - 4, 8, 8);  // runs past the table buffers
  EXPECT_FALSE(storedCellOf(parts->editor, view(kIgnHi), 0, 1, cell));
  EXPECT_TRUE(storedCellOf(parts->editor, view(kIgnHi), 3, 0, cell));
}

TEST_F(CellStatusTest, TheTextNamesTheCellItsLabelsAndWhatASaveStores) {
  setSensorAxis({0, 10, 20, 30});
  setLowRpmAxis({0, 64, 128});
  MapView& ign = view(kIgnLo);
  ign.grid[2][1] = 12.6f;
  setCurrentCell(ign, 2, 1);
  const std::string text = status(kIgnLo);
  char column[32];
  std::snprintf(column, sizeof column, "%s", mapSensorLabel(parts->editor, 2));
  EXPECT_EQ(text, std::string("Cell 2, 1 at ") + column +
                      " in/Hg, 1000 RPM: value 12.6, stored 12.5, address 120E byte 4A");
  // The cell under the pointer comes first; leaving the grid brings back the current cell.
  ign.hoverX = 0;
  ign.hoverY = 0;
  EXPECT_EQ(status(kIgnLo).rfind("Cell 0, 0 at ", 0), 0u) << status(kIgnLo);
  ign.hoverX = ign.hoverY = -1;
  EXPECT_EQ(status(kIgnLo).rfind("Cell 2, 1 at ", 0), 0u);
}

TEST_F(CellStatusTest, ASelectionShowsItsSizeAndSpreadAndAnExtraPartFollows) {
  MapView& ign = view(kIgnLo);
  selectBlock(ign, 1, 1, 3, 2);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y) ign.grid[x][y] = static_cast<float>(x + 10 * y);  // 11 12 13, 21 22 23
  setCurrentCell(ign, 1, 1);
  std::string text = status(kIgnLo);
  EXPECT_NE(text.find(" | Selection 3 x 2: min 11, max 23, mean 17"), std::string::npos) << text;
  ign.selection[2][1] = 0;  // no longer a full rectangle
  text = status(kIgnLo, "ref 9");
  EXPECT_NE(text.find(" | Selection 3 x 2 (5 cells): min 11, max 23, mean 18"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 8), " | ref 9");
  // One selected cell: no selection part.
  clearSelection(ign);
  selectBlock(ign, 1, 1, 1, 1);
  EXPECT_EQ(status(kIgnLo).find("Selection"), std::string::npos);
}

}  // namespace
