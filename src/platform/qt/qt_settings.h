// Settings on Qt: the desktop's own store for the program (QSettings). Tests point it at a
// file of their own, never at the user's settings.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

#include "platform/settings.h"

namespace platform {

class QtSettings final : public Settings {
 public:
  // The user's settings of the program "Karvelo".
  QtSettings();
  // A settings file of its own (an INI file at `path`).
  explicit QtSettings(const QString& path);

  bool readText(std::string_view key, char* out, std::size_t capacity) override;
  void writeText(std::string_view key, std::string_view text) override;
  void remove(std::string_view key) override;
  // Writes what is pending to the store now (QSettings also does so on its own).
  void sync() { settings_->sync(); }

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace platform
