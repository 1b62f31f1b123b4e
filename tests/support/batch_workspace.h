// A tiny workspace run through karvelo-batch: Ign Lo is 3 columns by 2 rows at 0x100 with the
// bytes 24 .. 29 (0, 0.25, ... 1.25); Fuel Lo lies at 0x200 with its multipliers after the cells.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

class BatchWorkspaceTest : public ::testing::Test {
 protected:
  // Writes autoexec.txt and rom.bin; skips when karvelo-batch is not built beside the tests.
  void SetUp() override;
  // Opens rom.bin, then `args`; the lines printed, message boxes ("caption<TAB>text") left out
  // unless `boxes`. The exit status.
  int run(const std::string& args, std::string& out, bool boxes = false);

  TempDir dir;
  std::string batch;
  std::string rom;  // the bytes of rom.bin
};
