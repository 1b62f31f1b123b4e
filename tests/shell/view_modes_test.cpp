// The view-mode strip: its four page entries set one mode on all five views.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/grid_paint.h"
#include "editor/plot_view_fixture.h"
#include "shell/view_modes.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

using platform::DrawOp;
using platform::RecordingCanvas;
using platform::Rgb;

namespace {

class ViewModes : public AppFixture {
 protected:
  void SetUp() override {
    setUpMapViews(app->editor);
    buildPages(*app);
  }

  void expectModeEverywhere(int mode) {
    for (int t = 0; t < kMapViewCount; ++t) EXPECT_EQ(app->views[t].viewMode, mode) << t;
  }
};

}  // namespace

TEST_F(ViewModes, TheStripsEntriesAreRecordedInRegistrationOrder) {
  ASSERT_EQ(app->viewModes.count, 5);
  EXPECT_STREQ(app->pages.entries[13].text, "3D");
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(app->viewModes.numbers[m], kFirstViewModeEntry + m);
    EXPECT_STREQ(app->pages.entries[kFirstViewModeEntry + m].text, kViewModeTabTexts[m]);
    EXPECT_EQ(pageWindow(*app, kFirstViewModeEntry + m), nullptr);  // no page of their own
  }
  expectModeEverywhere(kModeGrid);
}

TEST_F(ViewModes, EachTabSetsItsModeOnAllFiveViewsAndKeepsTheCurrentTab) {
  selectTab(*app, kTabIgnHi);
  for (int m : {1, 3, 2, 4, 0, 1}) {
    int before[kMapViewCount];
    for (int t = 0; t < kMapViewCount; ++t) before[t] = window.gridRepaints[t];
    selectViewModeTab(*app, m);
    expectModeEverywhere(m);
    EXPECT_EQ(currentViewMode(*app), m);
    EXPECT_EQ(app->pages.currentTab, kTabIgnHi);
    for (int t = 0; t < kMapViewCount; ++t) EXPECT_EQ(window.gridRepaints[t], before[t] + 1) << t;
    EXPECT_TRUE(window.lastGridErase);
  }
}

TEST_F(ViewModes, StripIndicesOutsideTheStripActivateNoPage) {
  selectViewModeTab(*app, 1);
  for (int index : {-1, -9, 5, 40}) {
    selectViewModeTab(*app, index);
    expectModeEverywhere(1);
    EXPECT_FALSE(app->pages.entries[kTabDatalogging].visible) << index;
  }
  EXPECT_TRUE(app->pages.entries[kTabFuelLo].visible);
}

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
  for (int number : {20, 17, 30}) viewModePageHandler(*app, nullptr, kPageCreate, number, 0);
  struct Case { int entry; int mode; };
  for (Case k : {Case{17, 1}, Case{30, 2}, Case{20, 0}, Case{31, 0}}) {
    viewModePageHandler(*app, nullptr, kPageShow, 0, k.entry);
    for (const MapView& view : app->views) EXPECT_EQ(view.viewMode, k.mode) << k.entry;
  }
  EXPECT_FALSE(setViewMode(*app, 5));
  EXPECT_FALSE(setViewMode(*app, -1));
  EXPECT_EQ(currentViewMode(*app), 0);
}

// The headless front end reaches the same switch.
TEST(ViewModeBatch, ViewModeActionSetsTheModeAndRejectsOtherNumbers) {
  // karvelo-batch is built beside this test program.
  const char* fromEnvironment = std::getenv("KARVELO_BIN_DIR");
  const std::string bin = fromEnvironment
                              ? std::string(fromEnvironment)
                              : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  if (!std::filesystem::exists(bin + "/karvelo-batch")) GTEST_SKIP() << "no karvelo-batch in " << bin;
  TempDir dir;
  auto run = [&](const std::string& args, std::string& out) {
    const std::string command = bin + "/karvelo-batch " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    out.clear();
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return pipe ? WEXITSTATUS(pclose(pipe)) : -1;
  };
  std::string out;
  EXPECT_EQ(run("--view-mode 1 --view-mode 3 --view-mode 4", out), 0);
  EXPECT_EQ(out, "view mode = 1 (2D)\nview mode = 3 (Duty Cycle)\nview mode = 4 (3D)\n");
  for (const char* bad : {"5", "-1", "1x", ""}) {
    EXPECT_EQ(run(std::string("--view-mode '") + bad + "'", out), 2) << bad;
    EXPECT_EQ(out, "") << bad;
  }
}

// What the grid shows in "Lambda Log" and "Duty Cycle".
namespace {

struct ModePaint {
  plot_test::PlotFixture f{4, 4, 600, 300};
  BrushCache brushes;

  explicit ModePaint(int mode) {
    f.makeFuelView();
    f.view().lowColour = {64, 64, 255};
    f.view().highColour = {255, 64, 64};
    f.view().viewMode = mode;
  }
  RecordingCanvas paint() {
    RecordingCanvas canvas;
    paintGrid(f.parts->editor, f.view(), brushes, canvas);
    return canvas;
  }
  static Rgb fillOf(const RecordingCanvas& c, int x, int y) {
    const DrawOp* op = c.fillAt(cellArea(x, y));
    EXPECT_NE(op, nullptr) << x << "," << y;
    return op ? op->colour : Rgb{1, 2, 3};
  }
  // The text drawn in cell [x][y] (its own text, by its centred position), or "".
  static std::string textOf(const RecordingCanvas& c, int x, int y) {
    const platform::Rect area = cellArea(x, y);
    for (const DrawOp& op : c.ops)
      if (op.kind == DrawOp::Text && op.at.y == area.top + 2 && op.at.x >= area.left &&
          op.at.x < area.right)
        return op.text;
    return "";
  }
};

}  // namespace

TEST(ViewModePaint, LambdaLogShowsLoggedValuesAndGreysTheLiveBlock) {
  ModePaint p(kModeLambdaLog);
  MapView& v = p.f.view();
  v.grid[0][0] = 500;  // the map value is not what this mode shows
  v.liveLog[0][0] = 0;
  v.liveLog[3][0] = 14.7f;
  v.liveLog[0][3] = -1.25f;
  v.selection[3][0] = 1;  // selection is not shown
  v.liveX = 1;
  v.liveShown = true;
  v.liveY = 1;
  v.liveXFraction = 51;  // 0.2 toward column 2
  v.liveYFraction = 0;
  RecordingCanvas c = p.paint();
  EXPECT_EQ(ModePaint::textOf(c, 0, 0), "");
  EXPECT_EQ(ModePaint::textOf(c, 3, 0), "14.70");
  EXPECT_EQ(ModePaint::textOf(c, 0, 3), "-1.25");
  struct Case { int x, y; Rgb fill; };
  const Case cases[] = {
      {1, 1, {127, 127, 127}},  // weight 0.8: 0.2 x 255 + 0.8 x 96
      {2, 1, {223, 223, 223}},  // weight 0.2
      {1, 2, {255, 255, 255}},  // weight 0: white
      {2, 2, {255, 255, 255}},
      {0, 0, {255, 255, 255}},  // outside the block
      {3, 0, {255, 255, 255}},  // selected, but shown white
  };
  for (const Case& k : cases) EXPECT_EQ(ModePaint::fillOf(c, k.x, k.y), k.fill) << k.x << "," << k.y;
}

TEST(ViewModePaint, LambdaLogLiveCellOfFullWeightIsDarkGrey) {
  ModePaint p(kModeLambdaLog);
  p.f.view().liveX = 2;
  p.f.view().liveShown = true;
  p.f.view().liveY = 0;
  RecordingCanvas c = p.paint();
  EXPECT_EQ(ModePaint::fillOf(c, 2, 0), (Rgb{96, 96, 96}));
}

TEST(ViewModePaint, DutyCycleShowsRpmTimesValueOver56250ColouredByPercent) {
  ModePaint p(kModeDutyCycle);
  MapView& v = p.f.view();
  plot_test::rowRpm[1] = 5625;
  plot_test::rowRpm[2] = 5625;
  v.grid[0][1] = 10;    // 1 %
  v.grid[1][1] = 1500;  // 150 %: coloured as 100
  v.grid[2][2] = 500;   // 50 %
  v.grid[3][2] = 500;
  v.selection[3][2] = 1;
  v.liveX = 20;  // live block outside the view
  v.liveY = 20;
  RecordingCanvas c = p.paint();
  EXPECT_EQ(ModePaint::textOf(c, 0, 1), "1.00");
  EXPECT_EQ(ModePaint::textOf(c, 1, 1), "150.00");
  EXPECT_EQ(ModePaint::textOf(c, 2, 2), "50.00");
  // Gradient from (64, 64, 255) to (255, 64, 64) over 0 to 100 %, whatever the view's limits.
  EXPECT_EQ(ModePaint::fillOf(c, 1, 1), (Rgb{255, 64, 64}));
  EXPECT_EQ(ModePaint::fillOf(c, 2, 2), (Rgb{159, 64, 159}));
  EXPECT_EQ(ModePaint::fillOf(c, 3, 2), (Rgb{0, 0, 192}));  // selected
}

// The live block blends from the plain gradient between the view's limits, not the percent one.
TEST(ViewModePaint, DutyCycleLiveBlockStartsFromTheLimitsGradient) {
  ModePaint p(kModeDutyCycle);
  MapView& v = p.f.view();
  plot_test::rowRpm[1] = 5625;
  v.grid[0][1] = 5000;  // 500 %: half-way between the limits 0 and 1000
  v.grid[2][1] = 5000;  // the same value outside the block
  v.liveX = 0;
  v.liveShown = true;
  v.liveY = 0;  // fractions 0: [0][0] weighs 1, [0][1] weighs 0
  RecordingCanvas c = p.paint();
  EXPECT_EQ(ModePaint::textOf(c, 0, 1), "500.00");
  EXPECT_EQ(ModePaint::fillOf(c, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(ModePaint::fillOf(c, 0, 1), (Rgb{159, 64, 159}));
  EXPECT_EQ(ModePaint::fillOf(c, 2, 1), (Rgb{255, 64, 64}));  // outside: clamped to 100 %
}
