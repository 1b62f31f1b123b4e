// The one conversion between the system's byte texts and the toolkit's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline QString toQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace platform
