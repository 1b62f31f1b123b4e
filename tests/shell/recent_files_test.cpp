// File, Open Recent: the list across runs (one settings store, two Apps), its order and its
// eight places, a missing file dropped after its box, and the menu's command numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/memory/memory_settings.h"
#include "shell/menu_commands.h"
#include "shell/recent_files.h"
#include "support/document_fixture.h"

namespace {

class RecentFilesTest : public DocumentFixture {
 protected:
  void SetUp() override {
    app->settings = &settings;
    startWorkspace();
  }
  std::vector<std::string> list() {
    std::vector<std::string> paths;
    const RecentFiles& recent = recentFiles(*app);
    for (int i = 0; i < recent.count; ++i) paths.push_back(recent.paths[i]);
    return paths;
  }
  // File, Open with the dialog answered `name`, a ROM written there first.
  void openByMenu(const std::string& name) {
    writeFile(name, demoImage());
    ui.queueFile(name);
    runMenuCommand(*app, kMenuOpen);
  }
  platform::MemorySettings settings;
};

TEST_F(RecentFilesTest, OpenedFilesComeFirstAndTheNinthFallsOff) {
  for (int i = 0; i < 10; ++i) openByMenu("r" + std::to_string(i) + ".bin");
  std::vector<std::string> paths = list();
  ASSERT_EQ(paths.size(), 8u);
  EXPECT_EQ(paths[0], pathOf("r9.bin")) << "kept with its whole path";
  EXPECT_EQ(paths[7], pathOf("r2.bin"));
  // Opening one again moves it to the top, without a second entry.
  runMenuCommand(*app, kMenuRecentFirst + 4);  // r5
  paths = list();
  ASSERT_EQ(paths.size(), 8u);
  EXPECT_EQ(paths[0], pathOf("r5.bin"));
  EXPECT_EQ(paths[1], pathOf("r9.bin"));
  EXPECT_EQ(app->document.path, pathOf("r5.bin"));
  EXPECT_TRUE(app->document.open);
  EXPECT_EQ(settings.values["RecentFiles/1"], pathOf("r5.bin"));
  EXPECT_EQ(settings.values.count("RecentFiles/9"), 0u);
}

TEST_F(RecentFilesTest, TheListOutlivesTheRun) {
  openByMenu("first.bin");
  openByMenu("second.bin");
  // The next run: a fresh App on the same store.
  AppHarness next;
  next.app->settings = &settings;
  next.start();
  const RecentFiles& recent = recentFiles(*next.app);
  ASSERT_EQ(recent.count, 2);
  EXPECT_EQ(std::string(recent.paths[0]), pathOf("second.bin"));
  EXPECT_EQ(std::string(recent.paths[1]), pathOf("first.bin"));
}

TEST_F(RecentFilesTest, AMissingFileIsDroppedWithTheFailedToOpenBox) {
  openByMenu("kept.bin");
  openByMenu("gone.bin");
  std::filesystem::remove(dir.path() / "gone.bin");
  EXPECT_FALSE(openRecentFile(*app, 0));
  EXPECT_EQ(boxCount("Failed to open"), 1);
  EXPECT_EQ(list(), std::vector<std::string>{pathOf("kept.bin")});
  EXPECT_EQ(settings.values.count("RecentFiles/2"), 0u);
  // A file that exists but cannot be read stays listed.
  writeFile("empty.bin", "");
  ui.queueFile("empty.bin");
  runMenuCommand(*app, kMenuOpen);
  EXPECT_EQ(list().size(), 1u) << "a failed Open is no recent file";
  EXPECT_FALSE(openRecentFile(*app, 5)) << "no such entry";
  EXPECT_EQ(boxCount("Failed to open"), 2);
}

TEST_F(RecentFilesTest, WithoutAStoreNothingIsKept) {
  AppHarness bare;
  bare.start();
  noteRecentFile(*bare.app, "/tmp/x.bin");
  EXPECT_EQ(recentFiles(*bare.app).count, 1) << "for this run";
  AppHarness again;
  again.start();
  EXPECT_EQ(recentFiles(*again.app).count, 0);
}

}  // namespace
