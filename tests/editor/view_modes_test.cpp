// The view-mode strip: its four page entries set one mode on all five views.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/view_modes.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace {

// Builds the map views and then the pages on a whole App, so the strip's entries are registered as
// the program does it. The tests then switch modes by tab or by page message and compare all
// views, since the mode is meant to be the same in each.
class ViewModes : public AppFixture {
 protected:
  void SetUp() override {
    setUpMapViews(*app);
    buildPages(*app);
  }

  void expectModeEverywhere(int mode) {
    for (int t = 0; t < kMapViewCount; ++t) EXPECT_EQ(app->views[t].viewMode, mode) << t;
  }
};

}  // namespace

TEST_F(ViewModes, TheStripsEntriesAreRecordedInRegistrationOrder) {
  ASSERT_EQ(app->viewModes.count, 4);
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(app->viewModes.numbers[m], kFirstViewModeEntry + m);
    EXPECT_STREQ(app->pages.entries[kFirstViewModeEntry + m].text, kViewModeTabTexts[m]);
    EXPECT_EQ(pageWindow(*app, kFirstViewModeEntry + m), nullptr);  // no page of their own
  }
  // No tab has been chosen yet, so this is the mode the views start in.
  expectModeEverywhere(kModeGrid);
}

TEST_F(ViewModes, EachTabSetsItsModeOnAllFiveViewsAndKeepsTheCurrentTab) {
  selectTab(*app, kTabIgnHi);
  // Neighbouring numbers differ, so each pass is a real change, and mode 1 is reached from two
  // different modes.
  for (int m : {1, 3, 2, 0, 1}) {
    int before[kMapViewCount];
    // Counts are taken anew in each pass, so exactly one repaint per view is required, not just
    // some.
    for (int t = 0; t < kMapViewCount; ++t) before[t] = window.gridRepaints[t];
    selectViewModeTab(*app, m);
    expectModeEverywhere(m);
    EXPECT_EQ(currentViewMode(*app), m);
    EXPECT_EQ(app->pages.currentTab, kTabIgnHi);
    for (int t = 0; t < kMapViewCount; ++t) EXPECT_EQ(window.gridRepaints[t], before[t] + 1) << t;
    EXPECT_TRUE(window.lastGridErase);
  }
}

// The datalogging tab is not one of the strip's entries, so the lookup finds no mode. Mode 2
// stays, yet the views are still repainted once.
TEST_F(ViewModes, AnEntryOutsideTheRegistryChangesNoModeButRepaints) {
  selectViewModeTab(*app, 2);
  const int before = window.gridRepaints[kEbcMap];
  EXPECT_EQ(viewModePageHandler(*app, nullptr, kPageShow, 0, kTabDatalogging), nullptr);
  expectModeEverywhere(2);
  EXPECT_EQ(window.gridRepaints[kEbcMap], before + 1);
}

// The mode is the entry's place in the registry, whatever number the page registry gave it.
TEST(ViewModeHandler, ModeIsThePlaceInRegistrationOrder) {
  auto app = std::make_unique<App>();
  // A create message appends its number to the registry, so 20, 17 and 30 take places 0, 1 and 2.
  // They are out of numeric order on purpose: sorted, 17 would become mode 0.
  for (int number : {20, 17, 30}) viewModePageHandler(*app, nullptr, kPageCreate, number, 0);
  struct Case { int entry; int mode; };
  for (Case k : {Case{17, 1}, Case{30, 2}, Case{20, 0}}) {
    viewModePageHandler(*app, nullptr, kPageShow, 0, k.entry);
    for (const MapView& view : app->views) EXPECT_EQ(view.viewMode, k.mode) << k.entry;
  }
  EXPECT_FALSE(setViewMode(*app, 4));
  EXPECT_FALSE(setViewMode(*app, -1));
  // Entry 20 was shown last, which set mode 0; the two refused numbers must not have changed it.
  EXPECT_EQ(currentViewMode(*app), 0);
}

// The headless front end reaches the same switch.
TEST(ViewModeBatch, ViewModeActionSetsTheModeAndRejectsOtherNumbers) {
  const char* bin = std::getenv("KARVELO_BIN_DIR");
  if (!bin) GTEST_SKIP() << "KARVELO_BIN_DIR not set";
  TempDir dir;
  // Returns the exit status and puts standard output in `out`, or returns -1 if the pipe could not
  // be opened.
  auto run = [&](const std::string& args, std::string& out) {
    const std::string command = std::string(bin) + "/karvelo-batch " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    out.clear();
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the command and returns a wait status, from which the exit code has to be
    // extracted.
    return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
  };
  std::string out;
  // Repeated options are carried out from left to right, with one line printed for each.
  EXPECT_EQ(run("--view-mode 1 --view-mode 3", out), 0);
  EXPECT_EQ(out, "view mode = 1 (2D)\nview mode = 3 (Duty Cycle)\n");
  for (const char* bad : {"4", "-1", "1x", ""}) {
    // The single quotes keep the empty string as an argument of its own; without them the shell
    // would drop it. A bad number gives exit code 2 and prints nothing to standard output.
    EXPECT_EQ(run(std::string("--view-mode '") + bad + "'", out), 2) << bad;
    EXPECT_EQ(out, "") << bad;
  }
}
