#pragma once

#include <string>
#include <string_view>

/// String, number and file routines whose exact behaviour the windows rely on.
namespace platform {

/// Removes every byte up to and including the blank (0x20) from both ends.
std::string Trim(std::string_view s);

/// A copy of `s` with the letters 'A' to 'Z' lowered; every other byte,
/// those of non-ASCII characters included, unchanged.
std::string LowerCase(std::string_view s);

/// The 1-based byte position of the first occurrence of `sub` in `s`; 0 when
/// it does not occur, and 0 for an empty `sub` or an empty `s`.
std::size_t Pos(std::string_view sub, std::string_view s);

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
