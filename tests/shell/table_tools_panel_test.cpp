// The table-tools panel's commands: its fields, and the tools run on the current tab's map.
#include <gtest/gtest.h>

#include "editor/table_tools.h"
#include "editor/tools_layout.h"
#include "shell/app.h"
#include "shell/app_map_editor_fixture.h"
#include "shell/page_registry.h"
#include "shell/table_tools_commands.h"

namespace {

using PanelToolsTest = ToolsLayout<AppMapEditorFixture>;

TEST_F(PanelToolsTest, AdditionOfZeroRecordsNoSnapshot) {
  EXPECT_FALSE(panelAdd(*app, 0));
  EXPECT_FALSE(panelMultiply(*app, false, 110));
  EXPECT_EQ(app->history.newest, 0);
}

TEST(PanelFields, IntegerFieldsAcceptOnlyWholeIntegers) {
  struct Case {
    const char* text;
    bool valid;
    int value;
  } cases[] = {
      {"110", true, 110}, {"-5", true, -5}, {" 42 ", true, 42}, {"", false, 0},
      {"12a", false, 0},  {"1.5", false, 0}, {"-", false, 0},  {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    int value = -1;
    EXPECT_EQ(readIntegerField(c.text, value), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(integerFieldOr0(c.text), c.value);
  }
}

TEST(PanelFields, AdditionFieldReadsADecimalNumber) {
  EXPECT_FLOAT_EQ(readAdditionField("-0.5"), -0.5f);
  EXPECT_FLOAT_EQ(readAdditionField("2.25 extra"), 2.25f);
  EXPECT_FLOAT_EQ(readAdditionField(""), 0);
  EXPECT_FLOAT_EQ(readAdditionField("nan"), 0);
}

// The panel's commands act on the current tab's map, through the page registry.
class PanelCommandsTest : public PanelToolsTest {
 protected:
  void SetUp() override {
    PanelToolsTest::SetUp();
    buildPages(*app);
  }
};

TEST_F(PanelCommandsTest, CommandsFollowTheCurrentTab) {
  selectTab(*app, kTabIgnLo);
  MapView& ign = view(kIgnLo);
  ign.selection[0][0] = 1;
  ign.grid[0][0] = 20;
  int repaints = window.mainRepaints;
  EXPECT_TRUE(panelMultiply(*app, true, 110));
  EXPECT_FLOAT_EQ(ign.grid[0][0], 20 * 1.1f);
  EXPECT_EQ(window.mainRepaints, repaints + 1);
  EXPECT_FALSE(window.lastMainErase);
  EXPECT_TRUE(panelStep(*app, 7));  // "-5%", through the grid page's handler
  EXPECT_FLOAT_EQ(ign.grid[0][0], 20 * 1.1f * 0.95f);
  EXPECT_TRUE(panelAdd(*app, -0.5f));
  EXPECT_FLOAT_EQ(ign.grid[0][0], 20 * 1.1f * 0.95f - 0.5f);
  EXPECT_EQ(app->history.newest, 3);

  struct Case {
    int percent;
    float factor;  // the single-precision value of percent / 100
  } cases[] = {{10, 0.1f}, {80, 0.8f}, {5, 0.05f}, {110, 1.1f}};
  for (const Case& c : cases) {
    ign.grid[0][0] = 1;
    panelMultiply(*app, true, c.percent);
    EXPECT_EQ(ign.grid[0][0], c.factor) << c.percent;
  }

  selectTab(*app, kTabEbcMap);
  EXPECT_EQ(currentMapView(*app), &view(kEbcMap));
  selectTab(*app, kTabBoost);
  EXPECT_EQ(currentMapView(*app), nullptr);
  EXPECT_FALSE(panelMultiply(*app, true, 110));
  EXPECT_FALSE(panelStep(*app, 4));
  EXPECT_FALSE(panelInterpolate(*app, true));
  EXPECT_FALSE(panelTaper(*app, 50, true, 50, true));
  EXPECT_FALSE(panelSmooth(*app, 50));
  EXPECT_EQ(app->history.newest, 7) << "a page without a map takes no snapshot";
}

}  // namespace
