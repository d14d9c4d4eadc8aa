#pragma once

#include <string>
#include <string_view>

/// The Morse code engine: the fixed 37-entry code table (A to Z, 0 to 9 and
/// the blank) and the two conversions over it. Stateless and reentrant.
///
/// Text is UTF-8. A character is one UTF-8 sequence; a byte that starts no
/// valid sequence is a character by itself. Dots, dashes, separators and
/// blanks are ASCII and never occur inside a multi-byte sequence.
namespace engine {

/// Converts plain text into Morse code.
///
/// The letters a to z are upper-cased (nothing else), every byte up to 0x20 is
/// trimmed from both ends, and one blank is appended. Each character then
/// becomes its code followed by `separator`; a character outside the table is
/// copied unchanged (followed by the separator), and the blank, whose code is
/// empty, yields the separator alone. With `inverted` set every dot of the
/// result is written as a dash and every dash as a dot, copied ones included.
/// The result is never empty: it ends with two separators, or is the separator
/// alone when the trimmed text is empty.
std::string TextToMorse(std::string_view text, bool inverted, char separator);

/// Converts Morse code back into plain text.
///
/// The input is trimmed like `TextToMorse` does (not upper-cased), the
/// separator is appended, and with `inverted` set dots and dashes are
/// exchanged before decoding. Every separator ends one chunk; each chunk gives
/// one character: the symbol whose code it is, or a blank when it is empty or
/// no code of the table. The result holds one character per separator and is
/// never empty for a separator other than '.' and '-'.
std::string MorseToText(std::string_view morse, bool inverted, char separator);

} // namespace engine
