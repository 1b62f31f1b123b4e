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

void QtSettings::writeText(std::string_view key, std::string_view text) {
  settings_->setValue(toQt(key), toQt(text));
}

void QtSettings::remove(std::string_view key) { settings_->remove(toQt(key)); }

}  // namespace platform
