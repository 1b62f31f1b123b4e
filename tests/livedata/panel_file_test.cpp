// The panel file: byte layout, round trip, short, missing and longer files, failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "livedata/graph_overlay.h"
#include "livedata/panel_file.h"
#include "livedata/sample_panels.h"
#include "platform/memory/memory_ui.h"
#include "support/temp_dir.h"

namespace {

// Saves the overlay's panels to a file in a temporary directory, loads them back, and checks both
// the raw bytes and the panels in memory. Each test starts from the sample panels, with three rows
// logged and the view scrolled by 2. The layout test decodes the file with bytesOf and le32; the
// others write crafted files or change the overlay before a load, so that what the file supplied
// can be told from what was left standing.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The top byte is widened to unsigned before its shift, because 0x80 or more moved up by 24 bits
// does not fit an int; the final cast brings the sign back, so F9 FF FF FF reads as -7. There is
// no bounds check: at + 3 must lie inside the vector.
std::int32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

class PanelFileTest : public ::testing::Test {
 protected:
  PanelFileTest() { loadSamplePanels(dir, overlay()); }
  // Runs before the members are destroyed, so the overlay is closed while it and the directory
  // still exist.
  ~PanelFileTest() override { closeOverlay(overlay()); }
  GraphOverlay& overlay() { return *overlay_; }

  TempDir dir;
  std::unique_ptr<GraphOverlay> overlay_ = std::make_unique<GraphOverlay>();
  platform::MemoryUi ui;
};

TEST_F(PanelFileTest, RecordsLieByteForByteLittleEndian) {
  savePanels(overlay(), "panels.bin", &ui);
  EXPECT_TRUE(ui.boxes.empty());
  std::vector<std::uint8_t> b = bytesOf(dir.read("panels.bin"));
  ASSERT_EQ(b.size(), 823208u);
  EXPECT_EQ(le32(b, 0), 3);  // rows
  EXPECT_EQ(le32(b, 4), 2);  // scroll offset
  // Two 4-byte counts come first, then records of 82320 bytes: 8 + 10 * 82320 = 823208, the size
  // checked above.
  const std::size_t r0 = 8, r1 = 8 + 82320;
  // Position, size, background alpha, foreground blue and line spacing come from the sample
  // settings; the zeros are fields those settings leave out.
  const std::int32_t head0[12] = {4, 6, 300, 100, 77, 0, 0, 0, 0, 0, 9, 5};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(le32(b, r0 + 4 * i), head0[i]) << "field " << i;
  // Input 1's samples, newest first.
  const std::size_t input1 = r0 + 48 + 2056 * 4;
  // Twelve 4-byte fields make the 48-byte head, and each input takes 2056 samples of 4 bytes. The
  // rows logged -5, -6, -7, so the newest is first and the fourth slot, never logged, is 0.
  EXPECT_EQ(le32(b, input1), -7);
  EXPECT_EQ(le32(b, input1 + 4), -6);
  EXPECT_EQ(le32(b, input1 + 8), -5);
  EXPECT_EQ(le32(b, input1 + 12), 0);
  EXPECT_EQ(le32(b, r0 + 48), 12);  // input 0 is logged in every panel, drawn or not
  // Ten inputs of 2056 samples end at 48 + 82240 = 82288. Ten one-byte drawing flags follow at
  // 82292.
  EXPECT_EQ(le32(b, r0 + 82288), 2056);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + r0 + 82292, b.begin() + r0 + 82302),
            (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The record's last field counts the drawn inputs: one in the first panel, two in the second.
  EXPECT_EQ(le32(b, r0 + 82316), 1);
  EXPECT_EQ(le32(b, r1 + 8), 50);
  EXPECT_EQ(le32(b, r1 + 82316), 2);
  EXPECT_EQ(le32(b, 8 + 2 * 82320 + 8), 0);  // never configured
}

TEST_F(PanelFileTest, SaveThenOpenRestoresEverythingButTheDrawingObjects) {
  savePanels(overlay(), "panels.bin", &ui);
  const GraphPanel saved = overlay().panels[0];
  const platform::Pen pen = overlay().panels[0].pen;
  // Rows, position, a flag, the pen and the scroll offset all change before the load, so the
  // checks below cannot pass on values that were simply left alone.
  for (int i = 0; i < 5; ++i) appendRow(overlay());
  overlay().panels[0].x = 999;
  overlay().panels[0].enabled[7] = 1;
  overlay().panels[0].pen.colour = {1, 1, 1};
  setScrollOffset(overlay(), 0);

  loadPanels(overlay(), "panels.bin", &ui);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(overlay().rowCount, 3);
  EXPECT_EQ(overlay().scrollOffset, 2);
  const GraphPanel& p = overlay().panels[0];
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.enabled[7], 0);
  EXPECT_EQ(p.enabledCount, saved.enabledCount);
  for (int k = 0; k < kGraphInputCount; ++k)
    for (int i = 0; i < kGraphHistoryLength; ++i)
      ASSERT_EQ(panelSample(p, k, i), panelSample(saved, k, i));
  EXPECT_EQ(p.pen.colour, (platform::Rgb{1, 1, 1}));  // the running panel keeps its own pen
  EXPECT_NE(p.pen.colour, pen.colour);
  EXPECT_TRUE(p.prepared);
  EXPECT_EQ(p.background.width, 300);
}

TEST_F(PanelFileTest, ShortFileReplacesOnlyWhatItHolds) {
  // Row count 0x01020304 whole, then two bytes of the scroll offset.
  dir.write("short.bin", std::string("\x04\x03\x02\x01\xFF\x7F", 6));
  setScrollOffset(overlay(), 0x11223344);
  loadPanels(overlay(), "short.bin", &ui);
  EXPECT_EQ(overlay().rowCount, 0x01020304);
  // The old offset lies in memory as 44 33 22 11; the file's FF 7F replaces the first two bytes
  // and the upper half stays.
  EXPECT_EQ(overlay().scrollOffset, 0x11227FFF);
  EXPECT_EQ(overlay().panels[0].width, 300);
  EXPECT_EQ(panelSample(overlay().panels[0], 1, 0), -7);

  std::vector<std::uint8_t> b(8 + 20, 0);  // record 0 cut inside its width
  // The 28 bytes reach through the record's fifth field: x is at 8 and width at 8 + 8. Line
  // spacing, at 8 + 44, and the samples lie beyond the end and keep their values.
  b[8] = 42;
  b[16] = 7;
  dir.write("cut.bin", std::string(b.begin(), b.end()));
  loadPanels(overlay(), "cut.bin", &ui);
  EXPECT_EQ(overlay().panels[0].x, 42);
  EXPECT_EQ(overlay().panels[0].width, 7);
  EXPECT_EQ(overlay().panels[0].lineSpacing, 5);
  EXPECT_EQ(panelSample(overlay().panels[0], 1, 0), -7);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PanelFileTest, MissingFileIsCreatedEmptyAndChangesNothing) {
  loadPanels(overlay(), "new.bin", &ui);
  EXPECT_TRUE(std::filesystem::exists("new.bin"));
  EXPECT_EQ(std::filesystem::file_size("new.bin"), 0u);
  EXPECT_EQ(overlay().rowCount, 3);
  EXPECT_EQ(overlay().scrollOffset, 2);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PanelFileTest, SavingOverALongerFileKeepsItsTail) {
  std::string old(823208 + 5, 'x');
  old.replace(823208, 5, "TAIL!");
  dir.write("long.bin", old);
  savePanels(overlay(), "long.bin", &ui);
  std::string now = dir.read("long.bin");
  // Must hold before the next line, since substr throws when its start lies past the end.
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(now.substr(823208), "TAIL!");
  // 300 is 256 + 44, and the old file held 'x' here, so the record really was written over it.
  EXPECT_EQ(now[8 + 8], 44);  // width 300, low byte
}

TEST_F(PanelFileTest, FailuresShowTheirMessages) {
  struct Case {
    const char* path;
    bool save;
    const char* message;
  };
  std::filesystem::create_directory("adir");
  for (Case c : {Case{"", true, "Failed to save"}, Case{"", false, "Failed to load"},
                 Case{"nodir/p.bin", true, "Failed to save"}, Case{"nodir/p.bin", false, "Failed to load"},
                 Case{"adir", false, "Failed to load"}, Case{"adir", true, "Failed to save"}}) {
    // The Ui is shared by all the cases; without this the count of one box would hold only for the
    // first.
    ui.boxes.clear();
    if (c.save)
      savePanels(overlay(), c.path, &ui);
    else
      loadPanels(overlay(), c.path, &ui);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.path;
    EXPECT_EQ(ui.boxes[0].text, c.message);
    EXPECT_EQ(ui.boxes[0].caption, "");
  }
  EXPECT_TRUE(std::filesystem::is_directory("adir"));  // nothing replaced
  EXPECT_EQ(overlay().rowCount, 3);
}

}  // namespace
