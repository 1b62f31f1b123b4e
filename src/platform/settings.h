// The desktop's store of a user's settings between runs (recent files, window geometry):
// texts under keys such as "RecentFiles/1". One form in memory, one on Qt.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

class Settings {
 public:
  virtual ~Settings() = default;
  // Copies the text under `key` (NUL-terminated, cut to capacity - 1); false when the key
  // holds nothing.
  virtual bool readText(std::string_view key, char* out, std::size_t capacity) = 0;
  virtual void writeText(std::string_view key, std::string_view text) = 0;
  virtual void remove(std::string_view key) = 0;
};

}  // namespace platform
