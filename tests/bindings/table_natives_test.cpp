// The table natives as scripts call them: argument texts in, results and grid changes out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bindings/bindings_host.h"
#include "bindings/bindings_parts.h"
#include "bindings/natives.h"
#include "editor/map_editor_fixture.h"
#include "platform/memory/memory_main_window.h"
#include "platform/memory/memory_ui.h"
#include "script/script_engine.h"
#include "support/temp_dir.h"

namespace {

// The map editor's synthetic layout over the bindings' objects, the hooks behind the natives.
class TableNativesTest : public ::testing::Test, public MapEditorSteps {
 protected:
  // The parts hold plain pointers to the window and ui members, set before the engine starts. The
  // tables are bound and filled last, so each test begins with grids decoded from the image.
  void SetUp() override {
    parts->window = &window;
    parts->ui = &ui;
    startMapEditor(parts->engine, bindingsScriptHost(parts->bindings));
    bindAndPopulate();
  }
  void TearDown() override { finishScriptEngine(parts->engine); }
  EditorContext& editorContext() override { return parts->editor; }
  std::string scriptLog() const { return dir.read("script.log"); }
  // Runs a native directly, without a script, passing the texts in the order a script would write
  // them. The block is local, so the arguments are valid only during this one call.
  double call(BindingsNativeFn fn, std::initializer_list<const char*> texts) {
    ArgumentBlock block;
    startArguments(block);
    for (const char* t : texts) passText(block, t);
    return fn(parts->bindings, NativeArgs{&block});
  }

  TempDir dir;
  platform::MemoryUi ui;
  platform::MemoryMainWindow window;
  // Declared last and so destroyed first: the window and ui it points to outlive it.
  std::unique_ptr<BindingsParts> parts = std::make_unique<BindingsParts>();
};

TEST_F(TableNativesTest, SetAndGetTableValueAddressGridsAndLiveLogs) {
  // The texts are x, y, table, value. A cell is a float, so 1.1 comes back as the nearest float
  // widened to double, 1.100000023841858.
  EXPECT_DOUBLE_EQ(call(nativeSetTableValue, {"3", "4", "0", "1.1"}), 1.100000023841858);
  EXPECT_DOUBLE_EQ(call(nativeGetTableValue, {"3", "4", "0"}), 1.100000023841858);

  // A marker value in the map cell shows whether a write to table 5 spills into the grid.
  view(kFuelLo).grid[3][4] = 2;
  EXPECT_FLOAT_EQ(call(nativeSetTableValue, {"3", "4", "5", "14.7"}), 14.7f);
  EXPECT_FLOAT_EQ(view(kFuelLo).liveLog[3][4], 14.7f);
  EXPECT_FLOAT_EQ(view(kFuelLo).grid[3][4], 2) << "table 5 is the live log, not the map";
  const int liveOwners[] = {kFuelLo, kFuelHi, kIgnLo, kIgnHi};
  // Tables 5 to 8 are the live logs of the four views in liveOwners; table 7, for example, is
  // index 2, kIgnLo.
  for (int t = 5; t <= 8; ++t) {
    std::string table = std::to_string(t);
    call(nativeSetTableValue, {"1", "2", table.c_str(), "9"});
    EXPECT_FLOAT_EQ(view(liveOwners[t - 5]).liveLog[1][2], 9) << t;
  }
  EXPECT_EQ(call(nativeGetTableValue, {"3", "4", "5"}), 0) << "live logs cannot be read back";
  // Setting returns the stored value, so 0 instead of 1 shows that table 9 was refused.
  EXPECT_EQ(call(nativeSetTableValue, {"3", "4", "9", "1"}), 0);
  EXPECT_EQ(call(nativeGetTableValue, {"3", "4", "-1"}), 0);
}

TEST_F(TableNativesTest, CellsOutsideTheGridAreIgnoredAndLogged) {
  struct Case {
    // 32 is one past the last index in either direction, and 99999999999 does not fit a 32-bit
    // integer, so it must not wrap round to a valid cell.
    const char* x;
    const char* y;
  } cases[] = {{"32", "0"}, {"0", "32"}, {"-1", "0"}, {"0", "99999999999"}};
  for (const Case& c : cases) {
    EXPECT_EQ(call(nativeSetTableValue, {c.x, c.y, "0", "5"}), 0) << c.x << "," << c.y;
    EXPECT_EQ(call(nativeGetTableValue, {c.x, c.y, "0"}), 0) << c.x << "," << c.y;
  }
  EXPECT_NE(scriptLog().find("settablevalue: no cell [32][0]"), std::string::npos) << scriptLog();
  EXPECT_NE(scriptLog().find("gettablevalue: no cell [-1][0]"), std::string::npos);
  // 31 is the last valid index both ways; the returned 5 shows the cell was accepted.
  EXPECT_FLOAT_EQ(call(nativeSetTableValue, {"31", "31", "4", "5"}), 5);
}

TEST_F(TableNativesTest, ResizeTableRebindsOnItsOwnBytes) {
  // The texts are columns, rows, table. The view must keep its own data position, or a resize
  // would show another map's bytes.
  EXPECT_EQ(call(nativeResizeTable, {"12", "20", "1"}), 1);
  EXPECT_EQ(view(kFuelHi).columns, 12);
  EXPECT_EQ(view(kFuelHi).rows, 20);
  EXPECT_EQ(view(kFuelHi).dataPosition, hooks.hiFuel);
  EXPECT_EQ(view(kFuelLo).rows, 10) << "other views keep their size";

  EXPECT_EQ(call(nativeResizeTable, {"8", "10", "4"}), 1);
  EXPECT_EQ(view(kEbcMap).dataPosition, hooks.ebc);
  EXPECT_EQ(view(kEbcMap).columns, 8);

  // A count above the grid's 32 columns is cut to 32 and logged, yet the call still returns 1.
  EXPECT_EQ(call(nativeResizeTable, {"40", "3", "0"}), 1);
  EXPECT_EQ(view(kFuelLo).columns, 32);
  EXPECT_NE(scriptLog().find("Fuel Lo column count 40"), std::string::npos);

  // Table 5 is a live log, which has no size of its own to change, so the call returns 0.
  EXPECT_EQ(call(nativeResizeTable, {"4", "4", "5"}), 0);
  EXPECT_EQ(call(nativeResizeTable, {"4", "4", "\"0\""}), 1) << "a quoted table number reads as 0";
}

TEST_F(TableNativesTest, DumpWritesGridsAndResetsTheEbcMap) {
  call(nativeSetTableValue, {"0", "0", "2", "10"});
  call(nativeSetTableValue, {"0", "0", "4", "50"});
  EXPECT_EQ(call(nativeDumpTableBuffers, {}), 0);
  // Ignition is stored as 4 * (value + 6), so 10 becomes 4 * 16 = 64. The EBC map is not stored;
  // its grid goes back to 0.
  EXPECT_EQ(peek(static_cast<std::int32_t>(hooks.loIgn)), 64);
  EXPECT_EQ(view(kEbcMap).grid[0][0], 0);

  // The reverse way: byte 28 reads as 28 / 4 - 6 = 1, and reaches the grid only through the
  // populate call.
  poke(static_cast<std::int32_t>(hooks.loIgn), 28);
  EXPECT_EQ(call(nativePopulateTables, {}), 0);
  EXPECT_FLOAT_EQ(view(kIgnLo).grid[0][0], 1);
}

TEST_F(TableNativesTest, GeneratorsReadTheirArguments) {
  setSensorAxis({10, 20, 30, 40, 50, 60, 70, 80, 100, 120, 140, 160});
  for (int y = 0; y < 10; ++y) view(kFuelLo).grid[8][y] = 50;
  EXPECT_EQ(call(nativeSetBoostFuelMaps, {"80"}), 0);
  // The expected value works out to 63.7; the argument 80 enters it as the factor 0.8.
  EXPECT_NEAR(view(kFuelLo).grid[11][0], 0.5 * 0.8 * 91 / 0.5714286, 1e-3);

  for (int y = 0; y < 10; ++y) view(kIgnLo).grid[9][y] = 30;
  EXPECT_EQ(call(nativeSetIgnitionRetard, {"2.5"}), 0);
  // 0.5714286 * 2.5 * 14.7 / 2 is 10.5, so column 10 becomes 19.5, counted down from the 30 in
  // column 9. Dropping the fraction of "2.5" would miss this.
  EXPECT_NEAR(view(kIgnLo).grid[10][0], 30 - 0.5714286 * 2.5 * 14.7 / 2, 1e-4);
}

}  // namespace
