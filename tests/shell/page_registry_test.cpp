// The page registry: the thirteen entries, tab changes, and requests that reach a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/page_registry.h"
#include "shell/view_modes.h"
#include "support/document_fixture.h"

namespace {

// Drives the page registry through tab changes, direct page calls and view-mode entries, and reads
// the outcome from the App and the in-memory controls. A test begins with a started workspace, on
// tab 0 with its page showing. Entries 0 to 8 are tabs that own a window; entries 9 to 13 own none
// and set the view mode instead, leaving the current tab alone.
class PageRegistryTest : public DocumentFixture {
 protected:
  void SetUp() override { startWorkspace(); }
  bool visible(int tab) {
    const platform::MemoryPage* page = controls.findPage(app->pages.entries[tab].window);
    return page && page->visible;
  }
};

TEST_F(PageRegistryTest, NineMainTabsThenFiveViewModes) {
  ASSERT_EQ(app->pages.count, 14);
  std::vector<std::string> texts;
  for (int n = 0; n < app->pages.count; ++n) texts.push_back(app->pages.entries[n].text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Fuel Lo", "Fuel Hi", "Ign Lo", "Ign Hi", "Boost",
                                             "Rev Limits", "Misc", "EBC Map", "Datalogging", "Grid",
                                             "2D", "Lambda Log", "Duty Cycle", "3D"}));
  // -1 marks a tab with no map view, whose user data must be null: Boost, Rev Limits, Misc and
  // Datalogging.
  const int views[] = {kFuelLo, kFuelHi, kIgnLo, kIgnHi, -1, -1, -1, kEbcMap, -1};
  for (int n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(app->pages.entries[n].userData, views[n] < 0 ? nullptr : &app->views[views[n]]);
    EXPECT_NE(pageWindow(*app, n), nullptr);
  }
  for (int n = 9; n < 14; ++n) EXPECT_EQ(pageWindow(*app, n), nullptr);
  EXPECT_EQ(pageWindow(*app, 14), nullptr);
  EXPECT_EQ(app->pages.currentTab, 0);
  EXPECT_TRUE(visible(0));
}

TEST_F(PageRegistryTest, TabChangeHidesTheOldPageAndShowsTheNew) {
  selectTab(*app, 4);
  EXPECT_FALSE(visible(0));
  EXPECT_TRUE(visible(4));
  EXPECT_EQ(app->pages.currentTab, 4);
  EXPECT_EQ(currentUserData(*app), nullptr);
  selectTab(*app, 4);  // the same tab: nothing
  EXPECT_TRUE(visible(4));
  selectTab(*app, 9);  // view-mode entries are not main tabs
  selectTab(*app, -1);
  EXPECT_EQ(app->pages.currentTab, 4);
  selectTab(*app, 7);
  EXPECT_EQ(currentUserData(*app), &app->views[kEbcMap]);
  EXPECT_FALSE(visible(4));
}

TEST_F(PageRegistryTest, PercentStepsReachOnlyGridPages) {
  ASSERT_TRUE(openDemo());
  MapView& fuel = app->views[kFuelLo];
  fuel.selection[1][1] = 1;
  float before = fuel.grid[1][1];
  callPage(*app, 0, nullptr, 8, 0, 0);  // +10 %
  EXPECT_FLOAT_EQ(fuel.grid[1][1], before * 1.10f);
  // The step on the grid page recorded one snapshot, the first since Open.
  EXPECT_EQ(app->history.newest, 1);
  float after = fuel.grid[1][1];
  callPage(*app, 4, nullptr, 8, 0, 0);  // the Boost page ignores it
  EXPECT_EQ(fuel.grid[1][1], after);
}

TEST_F(PageRegistryTest, ViewModeEntriesSetTheModeWithoutChangingTheTab) {
  activatePage(*app, nullptr, kFirstViewModeEntry + 3);
  EXPECT_EQ(currentViewMode(*app), 3);
  EXPECT_EQ(app->pages.currentTab, 0);
}

TEST_F(PageRegistryTest, AFullRegistryRefusesMoreEntries) {
  // A new entry's number is the count before it was added, so the numbers run on from 14 until the
  // registry is full.
  for (int n = app->pages.count; n < kPageRegistryCapacity; ++n)
    EXPECT_EQ(registerPage(*app, nullptr, nullptr, "extra"), n);
  EXPECT_EQ(registerPage(*app, nullptr, nullptr, "one too many"), -1);
  // The last entry was registered with null pointers; calling it must still come back with null.
  EXPECT_EQ(callPage(*app, kPageRegistryCapacity - 1, nullptr, kPageWindow, 0, 0), nullptr);
}

}  // namespace
