// The in-memory Ui answers dialogs as queued and never hands out a cut path.
#include "platform/memory/memory_ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MemoryUi, FileDialogAnswersTheQueuedPathOnlyWhenItFits) {
  platform::MemoryUi ui;
  platform::FileDialogRequest request;
  char path[8] = "x";
  EXPECT_FALSE(ui.chooseFile(request, path, sizeof path)) << "nothing queued: cancelled";

  ui.queueFile("a.bin");
  ASSERT_TRUE(ui.chooseFile(request, path, sizeof path));
  EXPECT_STREQ(path, "a.bin");

  ui.queueFile("1234567");  // exactly fills the buffer with its terminator
  ASSERT_TRUE(ui.chooseFile(request, path, sizeof path));
  EXPECT_STREQ(path, "1234567");

  ui.queueFile("12345678.bin");  // would be cut to another file's name
  EXPECT_FALSE(ui.chooseFile(request, path, sizeof path));
  EXPECT_STREQ(path, "");
}

}  // namespace
