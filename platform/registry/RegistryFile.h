#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::registry {

/// The value types the registry knows by number; the file keeps any other
/// number as it is.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;

/// One value of a key: its name ("" for the key's default value), its type and
/// its data as the registry holds it. A `REG_SZ` holds its text and a
/// terminating NUL; a `REG_DWORD` four bytes, least significant first.
struct Value {
    std::string name;
    std::uint32_t type = kRegBinary;
    std::vector<std::uint8_t> data;

    bool operator==(const Value&) const = default;
};

/// A line kept as it was written: a blank line or a comment.
struct VerbatimLine {
    std::string text;

    bool operator==(const VerbatimLine&) const = default;
};

using Entry = std::variant<Value, VerbatimLine>;

/// One section: the full path of a key (root included, as written between the
/// brackets) and its lines in file order.
struct Section {
    std::string key;
    std::vector<Entry> entries;

    bool operator==(const Section&) const = default;
};

/// A whole settings file: the lines between the header and the first section,
/// then the sections in file order.
struct Document {
    std::vector<VerbatimLine> preamble;
    std::vector<Section> sections;

    bool operator==(const Document&) const = default;
};

/// Why a text is not a settings file.
struct ParseError {
    int line = 0; ///< 1-based
    std::string reason;
};

/// Reads the REGEDIT4 subset: the line "REGEDIT4", then sections
/// `[ROOT\Key\Subkey]` and one value a line:
/// - `"Name"="text"` (`REG_SZ`; `\\` and `\"` are the only escapes),
/// - `"Name"=dword:0000000a` (`REG_DWORD`, one to eight hex digits),
/// - `"Name"=hex:01,02` (`REG_BINARY`) or `"Name"=hex(N):...` (type N in
///   hex), where a line ending in `\` continues on the next;
/// - `@=` in place of `"Name"=` for the default value.
/// Blank lines and lines starting with ';' are kept. LF or CR LF line ends;
/// blanks at the end of a line are ignored; an empty text is an empty file.
/// Returns the document, or where and why the text does not parse.
std::variant<Document, ParseError> Parse(std::string_view text);

/// Writes `document` in the form `Parse` reads, with LF line ends. A `REG_SZ`
/// whose data cannot be written as a quoted text (no terminating NUL, a NUL
/// or a line end inside) is written as `hex(1):`. `Parse` gives the same
/// document back.
std::string Serialize(const Document& document);

/// The section of `key` (compared without regard to ASCII case), or nullptr.
Section* FindSection(Document& document, std::string_view key);
const Section* FindSection(const Document& document, std::string_view key);

/// True when `key` has a section of its own or a subkey with one.
bool KeyExists(const Document& document, std::string_view key);

/// The first value called `name` in `section` (without regard to ASCII case),
/// or nullptr.
Value* FindValue(Section& section, std::string_view name);
const Value* FindValue(const Section& section, std::string_view name);

/// Adds an empty section for `key` at the end, after a blank line.
Section& AddSection(Document& document, std::string key);

} // namespace platform::registry
