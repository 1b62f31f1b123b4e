// State the natives keep for the life of the program: ChosenFilePath and the stripped texts.
#pragma once

#include <cstdint>

inline constexpr int kChosenFilePathSize = 512;   // 511 characters plus NUL
inline constexpr int kStrippedTextCount = 512;
inline constexpr int kStrippedTextSize = 512;     // 511 characters plus NUL

// Stripped texts live here for the life of the program, each stored once (compared
// case-insensitively, kept in the spelling of its first use), so natives may keep the pointer.
struct StrippedTextTable {
  char entries[kStrippedTextCount][kStrippedTextSize];
  std::int32_t count = 0;
};

struct NativeState {
  // Shared by "OpenFile", "SaveFile", "ImportTable", "OpenGraph" and "SaveGraph".
  char chosenFilePath[kChosenFilePathSize] = {};
  StrippedTextTable stripped;
};
