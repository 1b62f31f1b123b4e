// The demo workspace's own scripts: its hooks place the demo ROM's maps, its "open" hook
// builds the settings controls, and their handlers change what the user sees and saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../../examples/demo/demo_rom.h"
#include "bindings/script_items.h"
#include "shell/document_commands.h"
#include "shell/page_registry.h"
#include "shell/script_item_input.h"
#include "support/document_fixture.h"

namespace {

// Runs the demo's real script text in a headless workspace and checks its effect on ROM bytes,
// control text and map grids. SetUp passes demoScripts' result to startWith, builds the pages,
// then opens demo.bin, whose "open" hook creates the items that the tests reach by number. Tests
// act through the input helpers and read the result back from the open document, so each one
// begins with a freshly opened ROM.
std::string demoScripts() {
  // The source tree: from CTest's environment, else from where this file lies.
  const char* root = std::getenv("KARVELO_SOURCE_DIR");
  std::string here = __FILE__;
  // Cuts the path at its last "/tests/", so /src/k/tests/shell/x.cpp gives /src/k. If the script
  // file cannot be opened the result is an empty string, which SetUp rejects.
  std::string tree = root ? root : here.substr(0, here.rfind("/tests/"));
  std::ifstream in(tree + "/examples/demo/autoexec.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Item numbers in the order the demo's "open" hook creates them.
enum DemoItem {
  // Creating an item earlier in the hook shifts every later number, so these must change with the
  // script. The gaps are items no test here names.
  kBoostEdit = 1, kApply = 2, kOverboost = 3, kInjector = 5, kLoadEbc = 6, kStatus = 8,
  kRevEdit = 10, kRevBar = 11, kRetard = 12, kRevApply = 13, kBoostRetard = 15,
  kDemoItemCount = 19,
};

class DemoWorkspace : public DocumentFixture {
 protected:
  void SetUp() override {
    std::string scripts = demoScripts();
    ASSERT_FALSE(scripts.empty()) << "examples/demo/autoexec.txt not found";
    startWith(scripts);
    buildPages(*app);
    createHeadlessGridPages(*app);
    ASSERT_TRUE(openDemo("demo.bin"));
    // Catches an item added to or removed from the script before a test clicks the wrong control;
    // a mere reordering keeps the count and passes.
    ASSERT_EQ(app->items.count, kDemoItemCount);
  }
  std::string text(int item) {
    char out[128];
    controls.text(app->items.items[item].window, out, sizeof out);
    return out;
  }
  // Reads the open document in memory, not the file on disk.
  int byte(int index) { return app->document.pool.bytes[index]; }
};

TEST_F(DemoWorkspace, HooksPlaceTheMapsAndTheOpenHookFillsThePages) {
  EXPECT_EQ(app->views[kFuelLo].dataPosition, demo::kLowFuel);
  EXPECT_EQ(app->views[kIgnHi].dataPosition, demo::kHighIgnition);
  EXPECT_EQ(app->views[kEbcMap].columns, 16);
  EXPECT_EQ(text(kBoostEdit), "12");
  EXPECT_EQ(itemValue(app->bindings, kOverboost), 1);
  EXPECT_EQ(controls.entryCount(app->items.items[kInjector].window), 3);
  // The bar and the ROM byte count in steps of fifty: 140 * 50 is the 7000 shown in the edit.
  EXPECT_EQ(itemValue(app->bindings, kRevBar), 140);
  EXPECT_EQ(text(kRevEdit), "7000");
  EXPECT_EQ(text(kStatus), "Demo ROM ready");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DemoWorkspace, HandlersWriteSettingsAndShowWhatTheyDid) {
  typeItemText(*app, controls, kBoostEdit, "15.5");
  clickItem(*app, controls, kApply);
  // The byte holds tenths, so 15.5 becomes 155.
  EXPECT_EQ(byte(demo::kBoostTarget), 155);
  EXPECT_EQ(text(kStatus), "Boost target written");
  clickItem(*app, controls, kOverboost);
  EXPECT_EQ(byte(demo::kOverboostCut), 0);
  selectItemEntry(*app, controls, kInjector, 2);
  EXPECT_EQ(byte(demo::kInjectorSize), 2);
  EXPECT_EQ(text(kStatus), "Injector size changed");
  // A page left takes 10 off the bar, 140 to 130, and the handler writes the byte and the text
  // (130 * 50 = 6500) without a click on kRevApply.
  scrollItem(*app, kRevBar, kScrollPageLeft, 0);
  EXPECT_EQ(byte(demo::kRevLimit), 130);
  EXPECT_EQ(text(kRevEdit), "6500");
}

TEST_F(DemoWorkspace, TheTypedRevLimitIsWrittenInStepsOfFiftyWithinTheBarsRange) {
  struct Case {
    const char* typed;
    int byte;
    const char* shown;
  } cases[] = {{"6500", 130, "6500"}, {"6520", 130, "6500"}, {"12000", 180, "9000"},
               {"100", 50, "2500"}, {"abc", 50, "2500"}};
  // The cases share one workspace, so each starts from the limit the last one left. 6520 / 50
  // drops to 130, 12000 / 50 = 240 is held at 180, and 100 / 50 = 2 is raised to 50.
  for (const Case& c : cases) {
    typeItemText(*app, controls, kRevEdit, c.typed);
    clickItem(*app, controls, kRevApply);
    EXPECT_EQ(byte(demo::kRevLimit), c.byte) << c.typed;
    EXPECT_EQ(itemValue(app->bindings, kRevBar), c.byte) << c.typed;
    EXPECT_EQ(text(kRevEdit), c.shown) << c.typed;
  }
}

TEST_F(DemoWorkspace, RetardTwoDegreesLowersEveryIgnitionCellByTwoAndCtrlZUndoesIt) {
  MapGrid lo, hi;
  // The click edits the views' grids in place, so the starting values have to be copied first.
  std::memcpy(lo, app->views[kIgnLo].grid, sizeof lo);
  std::memcpy(hi, app->views[kIgnHi].grid, sizeof hi);
  clickItem(*app, controls, kRetard);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(app->views[kIgnLo].grid[x][y], lo[x][y] - 2) << x << "," << y;
      EXPECT_EQ(app->views[kIgnHi].grid[x][y], hi[x][y] - 2) << x << "," << y;
    }
  // One Ctrl+Z must bring back both maps, so the handler's two changes count as a single undo
  // step.
  routeKeyDown(*app, 'Z', true);
  EXPECT_EQ(std::memcmp(lo, app->views[kIgnLo].grid, sizeof lo), 0);
  EXPECT_EQ(std::memcmp(hi, app->views[kIgnHi].grid, sizeof hi), 0);
}

TEST_F(DemoWorkspace, RetardUnderBoostChangesOnlyTheHigherBoostColumns) {
  MapGrid before;
  std::memcpy(before, app->views[kIgnLo].grid, sizeof before);
  clickItem(*app, controls, kBoostRetard);
  for (int x = 0; x < 16; ++x) {
    // Samples row 3 only: columns 0 to 9 must stay as they were and 10 to 15 must drop.
    const float change = before[x][3] - app->views[kIgnLo].grid[x][3];
    if (x < 10) EXPECT_EQ(change, 0) << x;
    else EXPECT_GT(change, 0) << x;
  }
  // The retard grows with boost, so the last column loses more than the first one affected.
  EXPECT_GT(before[15][3] - app->views[kIgnLo].grid[15][3], before[10][3] - app->views[kIgnLo].grid[10][3]);
  routeKeyDown(*app, 'Z', true);
  EXPECT_EQ(std::memcmp(before, app->views[kIgnLo].grid, sizeof before), 0);
}

TEST_F(DemoWorkspace, LoadedEbcDutyIsSavedBackIntoItsBytes) {
  clickItem(*app, controls, kLoadEbc);
  MapView& ebc = app->views[kEbcMap];
  EXPECT_EQ(ebc.grid[15][15], byte(demo::kBoostDuty + 15 * 16 + 15));
  // A nonzero start shows that the load filled the cell, and gives the zero check after the save
  // its meaning.
  EXPECT_GT(ebc.grid[15][15], 0);
  ebc.grid[15][15] = 90;
  ASSERT_TRUE(saveDocument(*app));
  // Offset 255 is the same cell, 15 * 16 + 15, now read from the saved file.
  EXPECT_EQ(static_cast<unsigned char>(file("demo.bin")[demo::kBoostDuty + 255]), 90);
  EXPECT_EQ(ebc.grid[15][15], 0);  // Save's dump repopulates the duty grid with zeros
}

}  // namespace
