// Settings on Qt.
#include "platform/qt/qt_settings.h"

#include <cstring>

#include "platform/qt/qt_text.h"

namespace platform {

QtSettings::QtSettings()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Karvelo"), QStringLiteral("Karvelo"))) {}

QtSettings::QtSettings(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

bool QtSettings::readText(std::string_view key, char* out, std::size_t capacity) {
  const QVariant value = settings_->value(toQt(key));
  if (!value.isValid()) return false;
  const QByteArray text = value.toString().toUtf8();
  if (capacity > 0) {
    const std::size_t n = static_cast<std::size_t>(text.size()) < capacity - 1
                              ? static_cast<std::size_t>(text.size())
                              : capacity - 1;
    std::memcpy(out, text.constData(), n);
    out[n] = '\0';
  }
  return true;
}

// A text the store already holds is not set again: QSettings would rewrite the whole file
// for it (a lock file, a new file, two disk syncs and a rename) as the program ends.
void QtSettings::writeText(std::string_view key, std::string_view text) {
  const QString name = toQt(key), value = toQt(text);
  const QVariant held = settings_->value(name);
  if (held.isValid() && held.toString() == value) return;
  settings_->setValue(name, value);
}

void QtSettings::remove(std::string_view key) {
  const QString name = toQt(key);
  if (settings_->contains(name)) settings_->remove(name);
}

}  // namespace platform
