#pragma once

#include <string>
#include <string_view>

/// String, number and file routines whose exact behaviour the windows rely on.
namespace platform {

/// Removes every byte up to and including the blank (0x20) from both ends.
std::string Trim(std::string_view s);

/// A real number as text in the general format: at most 15 significant
/// digits, no trailing zeros, and the decimal separator of the user's locale
/// (QLocale(), the system locale unless set otherwise: "0,5" under a comma locale).
std::string FloatToStr(double value);

/// Decimal text of an integer.
std::string IntToStr(long long value);

/// The integer that `text` spells in decimal (blanks around it allowed);
/// throws std::invalid_argument with "'<text>' is not a valid integer value"
/// when it spells none.
long long StrToInt(std::string_view text);

/// The folder part of a path, up to and including its last '/'; empty when
/// the path has none.
std::string ExtractFilePath(std::string_view path);

/// True only when a regular file (not a folder) exists at `path`.
bool FileExists(const std::string& path);

} // namespace platform
