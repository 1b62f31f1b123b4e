// A committed row repaints the area that covers every panel of the overlay.
#include <gtest/gtest.h>

#include <memory>

#include "livedata/graph_overlay.h"
#include "livedata/overlay_settings.h"
#include "platform/memory/memory_main_window.h"
#include "shell/app.h"
#include "shell/live_poll.h"
#include "support/temp_dir.h"

namespace {

// Checks that committing a row asks the window for a single repaint whose rectangle encloses the
// overlay's panels; the fixture closes the overlay in its destructor body, while the App that
// holds it still exists.
class OverlayTest : public ::testing::Test {
 protected:
  void load(const std::string& settings) {
    if (!settings.empty()) dir.write("settings.ini", settings);
    loadOverlaySettings(overlay());
  }
  GraphOverlay& overlay() { return app->overlay; }
  ~OverlayTest() override { closeOverlay(app->overlay); }

  TempDir dir;
  std::unique_ptr<App> app = std::make_unique<App>();
};

TEST_F(OverlayTest, InvalidatePanelsCoversEveryRecord) {
  load(kOverlaySettings);
  platform::MemoryMainWindow window;
  app->window = &window;
  // Gives one panel the outermost right and bottom edges, so the joined rectangle must end at 500
  // + 20 = 520 and 5 + 400 = 405.
  overlay().panels[3].x = 500;
  overlay().panels[3].width = 20;
  overlay().panels[3].y = 5;
  overlay().panels[3].height = 400;
  commitRow(*app);
  EXPECT_EQ(window.pageAreaRepaints, 1);
  // Never-configured records count as the empty rectangle at (0, 0).
  EXPECT_EQ(window.lastPageArea, (platform::Rect{0, 0, 520, 405}));
  EXPECT_FALSE(window.lastPageErase);
}

}  // namespace
