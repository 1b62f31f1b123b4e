// The natives that save and open the panel file use the path the file dialog chose.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bindings/natives.h"
#include "livedata/graph_overlay.h"
#include "livedata/sample_panels.h"
#include "platform/memory/memory_ui.h"
#include "shell/app.h"
#include "support/temp_dir.h"

namespace {

// Saves the sample panels through one native, changes the overlay, and reads the file back through
// the other, with both taking the file's name from the App.
class PanelFileTest : public ::testing::Test {
 protected:
  PanelFileTest() { loadSamplePanels(dir, overlay()); }
  ~PanelFileTest() override { closeOverlay(overlay()); }
  GraphOverlay& overlay() { return app->overlay; }

  TempDir dir;
  std::unique_ptr<App> app = std::make_unique<App>();
  platform::MemoryUi ui;
};

TEST_F(PanelFileTest, NativesUseTheChosenPath) {
  app->ui = &ui;
  // The path is relative, so the file lands in the working directory, where the size check looks
  // for it.
  std::snprintf(app->natives.chosenFilePath, sizeof app->natives.chosenFilePath, "%s", "g.bin");
  NativeArgs none{{"", "", "", "", "", "", "", ""}};
  EXPECT_EQ(nativeSaveGraph(app->bindings, none), 0);
  EXPECT_EQ(std::filesystem::file_size("g.bin"), 823208u);
  // Changes the overlay after the save, so that opening the file has something to undo.
  appendRow(overlay());
  EXPECT_EQ(nativeOpenGraph(app->bindings, none), 0);
  EXPECT_EQ(overlay().rowCount, 3);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
