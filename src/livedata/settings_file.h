// The reader of "settings.ini": sections and keys found without regard to case, every value a
// text with "NULL" when missing, numbers read as the standard decimal conversions do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SettingsFile {
 public:
  // Replaces what was read before; a file that cannot be read reads as empty.
  void loadFile(const char* path);
  void loadText(const char* text, std::size_t length);

  // The value of `key` in `section` ("NULL" when there is none); valid until the next load.
  const char* text(const char* section, const char* key) const;
  std::int32_t integer(const char* section, const char* key) const;
  float number(const char* section, const char* key) const;

 private:
  // Texts of an entry, offsets into texts_, each ending in '\0'; section and key lower case.
  struct Entry {
    std::size_t section, key, value;
    std::uint32_t hash;
  };
  static int onEntry(void* context, const char* section, const char* key, const char* value);
  // Appends `length` bytes (lower case when `lower`) and a '\0'; the offset of the first.
  std::size_t append(const char* text, std::size_t length, bool lower);
  // The entry of `section` and `key`: texts that fold to the entry's when `lowered` is false,
  // the very bytes when true. Null when there is none.
  const Entry* find(std::uint32_t hash, const char* section, const char* key, bool lowered) const;

  std::string texts_;
  std::vector<Entry> entries_;
  // Open addressing on the entries' hashes: entry number + 1, 0 where free; at most half full.
  std::vector<std::size_t> slots_;
};

// The standard decimal conversions: leading blanks, sign, digits ("12abc" is 12, "abc" 0);
// integers saturate at the 32-bit range.
std::int32_t settingsInteger(const char* text);
float settingsNumber(const char* text);
