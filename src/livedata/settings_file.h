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
  struct Entry {
    std::string section;  // lower case
    std::string key;      // lower case
    std::string value;
  };
  static int onEntry(void* context, const char* section, const char* key, const char* value);

  std::vector<Entry> entries_;
};

// The standard decimal conversions: leading blanks, sign, digits ("12abc" is 12, "abc" 0);
// integers saturate at the 32-bit range.
std::int32_t settingsInteger(const char* text);
float settingsNumber(const char* text);
