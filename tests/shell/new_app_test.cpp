// The process's App as the programs make it: its tables read zero, as a value-initialised App's
// do, though newApp never writes them, and the start-up runs on it as on any other.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "shell/app.h"

namespace {

bool allZero(const void* storage, std::size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(storage);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

TEST(NewApp, TablesReadZeroAndMembersKeepTheirInitialisers) {
  std::unique_ptr<App> app = newApp();
  ASSERT_TRUE(app);
  EXPECT_TRUE(allZero(app->document.pool.bytes, sizeof app->document.pool.bytes));
  EXPECT_TRUE(allZero(app->engine.source, sizeof app->engine.source));
  EXPECT_TRUE(allZero(&app->engine.tokens, sizeof app->engine.tokens));
  EXPECT_TRUE(allZero(app->engine.symbols.entries, sizeof app->engine.symbols.entries));
  EXPECT_TRUE(app->history.suspended);
  for (const MapView& view : app->views) EXPECT_TRUE(allZero(view.grid, sizeof view.grid));
  for (const GraphPanel& panel : app->overlay.panels)
    EXPECT_TRUE(allZero(panel.history, sizeof panel.history));
  for (const ArgumentBlock& block : app->engine.argumentBlocks) EXPECT_EQ(block.count, 0);
  EXPECT_EQ(app->document.readHandle, -1);  // the members' own initialisers still run
  EXPECT_EQ(app->engine.scriptLogFd, -1);
  EXPECT_EQ(app->ui, nullptr);
}

}  // namespace
