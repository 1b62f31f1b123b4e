// The status bar's Cell part follows the keys, the pointer and the tabs, as the message loop
// and the grid window feed it.
#include <gtest/gtest.h>

#include <string>

#include "editor/grid_keys.h"
#include "livedata/afr_log.h"
#include "platform/main_window.h"
#include "shell/cell_status_bar.h"
#include "shell/page_registry.h"
#include "support/document_fixture.h"

namespace {

class CellStatusBarTest : public DocumentFixture {
 protected:
  void SetUp() override {
    startWorkspace();
    ASSERT_TRUE(openDemo());
  }
  const std::string& status() { return window.statusText(platform::StatusPart::Cell); }
  bool startsWith(const char* text) { return status().rfind(text, 0) == 0; }
};

TEST_F(CellStatusBarTest, FollowsTheKeysThePointerAndTheTabs) {
  routeKeyDown(*app, kKeyRight, false);
  EXPECT_TRUE(startsWith("Cell 1, 0 at ")) << status();
  routeKeyDown(*app, kKeyDown, false, true);
  EXPECT_NE(status().find(" | Selection 1 x 2: "), std::string::npos) << status();
  MapView& fuel = app->views[kFuelLo];
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 5 + 1, kHeaderHeight + kCellHeight * 3 + 1);
  EXPECT_TRUE(startsWith("Cell 5, 3 at ")) << status();
  routeKeyDown(*app, kKeyPadPlus, false);  // the value under the pointer is not selected
  EXPECT_TRUE(startsWith("Cell 5, 3 at ")) << status();
  gridPointerAt(*app, fuel, -1, -1);
  EXPECT_TRUE(startsWith("Cell 1, 0 at ")) << status();
  // Typing: Enter sets the value, the status bar shows it at once.
  routeKeyDown(*app, '4', false);
  routeKeyDown(*app, kKeyEnter, false);
  EXPECT_NE(status().find(": value 4, stored 4, "), std::string::npos) << status();
  routeKeyDown(*app, 'Z', true);
  EXPECT_EQ(status().find(": value 4, "), std::string::npos) << "undo shows the old value";
  selectTab(*app, kTabBoost);
  EXPECT_EQ(status(), "") << "a script page has no cell";
  selectTab(*app, kTabIgnLo);
  EXPECT_TRUE(startsWith("Cell 0, 0 at ")) << status();
  // Back on Fuel Lo the pointer is no longer over the cell it left: the current cell shows.
  selectTab(*app, kTabFuelLo);
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 5 + 1, kHeaderHeight + 1);
  EXPECT_TRUE(startsWith("Cell 5, 0 at ")) << status();
  selectTab(*app, kTabBoost);
  selectTab(*app, kTabFuelLo);
  EXPECT_TRUE(startsWith("Cell 1, 0 at ")) << status();
}

TEST_F(CellStatusBarTest, AFuelCellShowsItsLoggedRatioAndWeight) {
  MapView& fuel = app->views[kFuelLo];
  // Two samples in the middle of cell (2, 1): all the weight lands on that cell.
  addAfrSample(app->live.afr, 0, 2, 1, 0, 0, fuel.columns, fuel.rows, 14.0f);
  addAfrSample(app->live.afr, 0, 2, 1, 0, 0, fuel.columns, fuel.rows, 15.0f);
  // Half a sample each on cells (4, 3) and (5, 3).
  addAfrSample(app->live.afr, 0, 4, 3, 128, 0, fuel.columns, fuel.rows, 13.0f);
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 2 + 1, kHeaderHeight + kCellHeight * 1 + 1);
  EXPECT_TRUE(startsWith("Cell 2, 1 at ")) << status();
  EXPECT_NE(status().find("AFR 14.50, weight 2.00"), std::string::npos) << status();
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 5 + 1, kHeaderHeight + kCellHeight * 3 + 1);
  EXPECT_NE(status().find("AFR 13.00, weight 0.50"), std::string::npos) << status();
  // A cell nothing reached, and the same cell of a map that keeps no log, add nothing.
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 7 + 1, kHeaderHeight + 1);
  EXPECT_EQ(status().find("AFR "), std::string::npos) << status();
  selectTab(*app, kTabIgnLo);
  gridPointerAt(*app, app->views[kIgnLo], kHeaderWidth + kCellWidth * 2 + 1,
                kHeaderHeight + kCellHeight * 1 + 1);
  EXPECT_TRUE(startsWith("Cell 2, 1 at ")) << status();
  EXPECT_EQ(status().find("AFR "), std::string::npos) << status();
  // Open clears the log.
  selectTab(*app, kTabFuelLo);
  ASSERT_TRUE(openDemo());
  gridPointerAt(*app, fuel, kHeaderWidth + kCellWidth * 2 + 1, kHeaderHeight + kCellHeight * 1 + 1);
  EXPECT_EQ(status().find("AFR "), std::string::npos) << status();
}

}  // namespace
