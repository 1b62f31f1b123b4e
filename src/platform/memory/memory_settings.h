// In-memory Settings for tests and karvelo-batch: kept as long as the object lives, so one
// object handed to two Apps in turn stands for two runs of the program.
#pragma once

#include <map>
#include <string>

#include "platform/settings.h"

namespace platform {

class MemorySettings final : public Settings {
 public:
  bool readText(std::string_view key, char* out, std::size_t capacity) override {
    auto found = values.find(std::string(key));
    if (found == values.end()) return false;
    if (capacity > 0) {
      std::size_t n = found->second.size() < capacity - 1 ? found->second.size() : capacity - 1;
      found->second.copy(out, n);
      out[n] = '\0';
    }
    return true;
  }
  void writeText(std::string_view key, std::string_view text) override {
    values[std::string(key)] = std::string(text);
  }
  void remove(std::string_view key) override { values.erase(std::string(key)); }

  std::map<std::string, std::string> values;
};

}  // namespace platform
