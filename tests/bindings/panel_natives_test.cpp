// The natives that save and open the panel file use the path the file dialog chose.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bindings/bindings_parts.h"
#include "bindings/natives.h"
#include "livedata/graph_overlay.h"
#include "livedata/sample_panels.h"
#include "platform/memory/memory_ui.h"
#include "support/temp_dir.h"

namespace {

// Checks that the save and open natives both go through natives.chosenFilePath: the sample panels
// are written to g.bin, the overlay is changed in memory, and opening the same file brings back
// the saved three rows.
class PanelFileTest : public ::testing::Test {
 protected:
  PanelFileTest() { loadSamplePanels(dir, overlay()); }
  // The body runs before the members are destroyed, so the overlay inside parts is still alive
  // here.
  ~PanelFileTest() override { closeOverlay(overlay()); }
  GraphOverlay& overlay() { return parts->overlay; }

  TempDir dir;
  std::unique_ptr<BindingsParts> parts = std::make_unique<BindingsParts>();
  platform::MemoryUi ui;
};

TEST_F(PanelFileTest, NativesUseTheChosenPath) {
  parts->ui = &ui;
  std::snprintf(parts->natives.chosenFilePath, sizeof parts->natives.chosenFilePath, "%s", "g.bin");
  const NativeArgs none{};
  EXPECT_EQ(nativeSaveGraph(parts->bindings, none), 0);
  EXPECT_EQ(std::filesystem::file_size("g.bin"), 823208u);
  // Makes memory differ from the file, so a count of 3 below proves the rows were read back.
  appendRow(overlay());
  EXPECT_EQ(nativeOpenGraph(parts->bindings, none), 0);
  EXPECT_EQ(overlay().rowCount, 3);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
