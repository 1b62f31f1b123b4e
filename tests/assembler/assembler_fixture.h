// One assembly in a fresh directory: the result, the bytes copied, and both message channels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

struct Assembly {
  int result = 0;
  std::vector<std::uint8_t> buffer;  // the whole 32768-byte destination after the call
  std::string log;                   // "asm.log" after the call
  std::string err;                   // standard error during the call
  std::string out;                   // standard output during the call

  // The copied bytes, as "86 34 12".
  std::string hex(std::size_t from, std::size_t count) const;
};

// Filler that the destination starts with, so untouched bytes show.
inline constexpr std::uint8_t kUntouched = 0xEE;

class AssemblerTest : public ::testing::Test {
 protected:
  AssemblerTest();
  ~AssemblerTest() override;

  // Writes `source` to `name` and assembles it.
  Assembly run(const std::string& source, const std::string& name = "src.asm");
  // Assembles an existing path.
  Assembly runPath(const char* path);
  // The bytes of one statement assembled at 0, or "syntax error" / "error" / "empty".
  std::string bytesOf(const std::string& statement);

  TempDir dir;
};

std::string hexOf(const std::uint8_t* bytes, std::size_t count);
