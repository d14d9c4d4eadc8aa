#pragma once

#include <QString>

#include <string>
#include <string_view>

/// Conversions between the widgets' text and the engine's UTF-8 strings.
namespace platform {

inline std::string ToStd(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

inline QString ToQt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace platform
