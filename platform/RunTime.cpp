/*
 * Trims, searches and converts text byte by byte, finds the folder part of a path and tests for a
 * regular file. The functions share no state and can be called in any order. StrToInt is the one
 * that reports bad input by throwing; the searches answer 0 or an empty string instead.
 */
#include "platform/RunTime.h"

#include <QLocale>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>

namespace platform {

std::string Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && static_cast<unsigned char>(s[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(s[end - 1]) <= 0x20) --end;
    return std::string(s.substr(begin, end - begin));
}

std::string LowerCase(std::string_view s) {
    std::string lowered(s);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::size_t Pos(std::string_view sub, std::string_view s) {
    // Without this test an empty `sub` would be found at offset 0 and reported as position 1.
    if (sub.empty() || s.empty()) return 0;
    const std::size_t at = s.find(sub);
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string FloatToStr(double value) {
    char buffer[64];
    // From an exponent of 15 up, or below -4, the text takes the exponent form: 1e15 gives "1E+15"
    // and 0.00001 gives "1E-05".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    const QString point = QLocale().decimalPoint();
    if (point != QStringLiteral(".")) {
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) text.replace(dot, 1, point.toStdString());
    }
    return text;
}

std::string IntToStr(long long value) { return std::to_string(value); }

long long StrToInt(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // from_chars accepts a leading minus but no plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first byte that is no digit, so the end must be reached too: "12a"
    // is refused. A number beyond long long comes back through `error`.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    }
    return value;
}

std::string ExtractFilePath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace platform
