/*
 * Turns settings text into a document held in memory and back, and looks up or appends keys and
 * values in that document. Parsing cuts the text into lines, then walks them once, handing each
 * value line to a helper that may consume further lines. The first error ends the walk and is
 * returned with its line number in place of a document. Writing goes through preamble, sections
 * and entries in stored order, so comments and unknown types keep their place. Lookups scan
 * linearly, ignore ASCII case and return pointers into the document.
 */
#include "platform/registry/RegistryFile.h"

#include <algorithm>
#include <cstdio>

namespace platform::registry {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Counting '\r' as a blank is what makes CR LF files work: lines are cut at '\n' alone, and
// trimming the end then drops the '\r'.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimEnd(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

std::string_view TrimStart(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    return line;
}

// Only A to Z change. Bytes of multi-byte characters pass through untouched, so names outside
// ASCII match only when their case is the same too.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One to `maxDigits` hex digits, the whole of `text`.
std::optional<std::uint32_t> ParseHex(std::string_view text, std::size_t maxDigits) {
    // The length limit also prevents overflow: callers allow at most eight digits, and eight
    // digits of four bits just fill the 32-bit value.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Reads a quoted text at the start of `text` (which starts with '"'); on
// success `text` is left just after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& text) {
    std::string result;
    std::size_t i = 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return result;
        }
        if (c == '\\') {
            // A backslash must be followed by a backslash or a quote. Any other pair, or a
            // backslash as the last character, fails the whole text instead of being taken
            // literally.
            if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                return std::nullopt;
            }
            result += text[i + 1];
            i += 2;
            continue;
        }
        result += c;
        ++i;
    }
    return std::nullopt;
}

// The inverse of ParseQuoted: both characters that it treats specially get a backslash, so a"b
// becomes "a\"b" and reads back unchanged.
std::string Quoted(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') result += '\\';
        result += c;
    }
    result += '"';
    return result;
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
    std::string result;
    // Four characters hold the longest piece, a comma, two digits and the terminating NUL.
    char buffer[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", data[i]);
        result += buffer;
    }
    return result;
}

// The final NUL is implied by the quoted form, so it must be present and is left out of the scan:
// the bytes 'h', 'i', 0 can be written as "hi". A '\n' inside would cut the value in two when the
// lines are split again. Empty data fails as well, since "" stands for a single NUL.
bool WritableAsText(const Value& value) {
    const auto& data = value.data;
    if (data.empty() || data.back() != 0) return false;
    return std::none_of(data.begin(), data.end() - 1,
                        [](std::uint8_t b) { return b == 0 || b == '\n'; });
}

// Used for one run over one text. The lines are views into the caller's text, which must outlive
// the parser; the resulting document copies what it keeps into strings of its own.
class Parser {
public:
    explicit Parser(std::string_view text) {
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        std::size_t start = 0;
        // A '\n' at the very end adds no empty line after it, so reading and writing a file again
        // does not make it grow.
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                m_lines.push_back(text.substr(start));
                break;
            }
            m_lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    std::variant<Document, ParseError> Run() {
        Document document;
        // This also holds when there are no lines at all, which makes the access to the first line
        // below valid. Blank lines in such a text are not kept.
        if (std::all_of(m_lines.begin(), m_lines.end(),
                        [](std::string_view line) { return TrimEnd(line).empty(); })) {
            return document;
        }
        if (TrimEnd(m_lines[0]) != kHeader) return Error(1, "the first line is not REGEDIT4");
        for (m_next = 1; m_next < m_lines.size();) {
            // Taken before m_next moves on, so an error in a value that spans several lines names
            // the line where the value starts.
            const std::size_t number = m_next + 1;
            const std::string_view line = TrimEnd(m_lines[m_next++]);
            const std::string_view start = TrimStart(line);
            // Indentation is ignored only for blank lines and comments. The branches below test
            // the untrimmed start, so an indented section or value is an error.
            if (start.empty() || start.front() == ';') {
                VerbatimLine kept{std::string(line)};
                if (document.sections.empty()) {
                    document.preamble.push_back(std::move(kept));
                } else {
                    // Comments after a section header belong to that section, even when they
                    // describe the next one; only lines before the first section go to the
                    // preamble.
                    document.sections.back().entries.emplace_back(std::move(kept));
                }
            } else if (line.front() == '[') {
                // Three characters is the shortest section, a one-letter key in its brackets, so
                // "[]" is refused.
                if (line.size() < 3 || line.back() != ']') {
                    return Error(number, "a section must be a key between brackets");
                }
                if (line[1] == '-') return Error(number, "a section may not delete a key");
                // A key that appears twice gets two sections. They are not merged, and FindSection
                // returns the first.
                document.sections.push_back(
                    Section{std::string(line.substr(1, line.size() - 2)), {}});
            } else if (line.front() == '"' || line.front() == '@') {
                if (document.sections.empty()) {
                    return Error(number, "a value comes before the first section");
                }
                std::string reason;
                std::optional<Value> value = ParseValue(line, reason);
                if (!value) return Error(number, reason);
                document.sections.back().entries.emplace_back(std::move(*value));
            } else {
                return Error(number, "expected a section, a value or a comment");
            }
        }
        return document;
    }

private:
    static ParseError Error(std::size_t line, std::string reason) {
        return ParseError{static_cast<int>(line), std::move(reason)};
    }

    // Expects a line with its end trimmed that starts with '"' or '@'. It cuts the parts it has
    // read off the front of its own view, and sets reason whenever it returns nothing. Hex data
    // that continues advances m_next, so Run resumes after the last line used.
    std::optional<Value> ParseValue(std::string_view line, std::string& reason) {
        Value value;
        if (line.front() == '@') {
            line.remove_prefix(1);
        } else {
            std::optional<std::string> name = ParseQuoted(line);
            if (!name) {
                reason = "the value's name is not a quoted text";
                return std::nullopt;
            }
            value.name = std::move(*name);
        }
        if (line.empty() || line.front() != '=') {
            reason = "expected '=' after the value's name";
            return std::nullopt;
        }
        line.remove_prefix(1);

        if (!line.empty() && line.front() == '"') {
            std::optional<std::string> text = ParseQuoted(line);
            // Nothing may follow the closing quote, not even a comment.
            if (!text || !line.empty()) {
                reason = "the text is not quoted properly";
                return std::nullopt;
            }
            value.type = kRegSz;
            value.data.assign(text->begin(), text->end());
            value.data.push_back(0);
            return value;
        }
        if (StartsWithNoCase(line, "dword:")) {
            const std::optional<std::uint32_t> number = ParseHex(line.substr(6), 8);
            if (!number) {
                reason = "a dword needs one to eight hex digits";
                return std::nullopt;
            }
            value.type = kRegDword;
            // Stores the lowest byte first: dword:0000000a becomes 0a 00 00 00, the same data that
            // hex(4):0a,00,00,00 gives.
            for (int shift = 0; shift < 32; shift += 8) {
                value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
            }
            return value;
        }
        if (StartsWithNoCase(line, "hex:")) {
            value.type = kRegBinary;
            line.remove_prefix(4);
        } else if (StartsWithNoCase(line, "hex(")) {
            const std::size_t close = line.find("):");
            const std::optional<std::uint32_t> type = close == std::string_view::npos
                                                          ? std::nullopt
                                                          : ParseHex(line.substr(4, close - 4), 8);
            if (!type) {
                reason = "hex(N) needs a type of one to eight hex digits";
                return std::nullopt;
            }
            value.type = *type;
            line.remove_prefix(close + 2);
        } else {
            reason = "the data is neither a quoted text, dword: nor hex:";
            return std::nullopt;
        }
        std::string bytes(line);
        // Joins continued lines before the bytes are split: "01,\" followed by an indented "02"
        // becomes "01,02". The end was trimmed earlier, so blanks after the backslash do not hide
        // it.
        while (!bytes.empty() && bytes.back() == '\\') {
            bytes.pop_back();
            if (m_next >= m_lines.size()) {
                reason = "the hex data continues past the end of the file";
                return std::nullopt;
            }
            bytes += TrimStart(TrimEnd(m_lines[m_next++]));
        }
        if (!ParseBytes(bytes, value.data)) {
            reason = "hex data must be bytes of two hex digits separated by commas";
            return std::nullopt;
        }
        return value;
    }

    static bool ParseBytes(std::string_view text, std::vector<std::uint8_t>& data) {
        // No bytes at all is valid and leaves the data empty. Past this check an empty token
        // fails, so "01," and "01,,02" are refused.
        if (TrimStart(TrimEnd(text)).empty()) return true;
        while (true) {
            const std::size_t comma = text.find(',');
            const std::string_view token = TrimStart(TrimEnd(text.substr(0, comma)));
            const std::optional<std::uint32_t> byte = ParseHex(token, 2);
            if (!byte) return false;
            data.push_back(static_cast<std::uint8_t>(*byte));
            if (comma == std::string_view::npos) return true;
            text.remove_prefix(comma + 1);
        }
    }

    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
};

} // namespace

std::variant<Document, ParseError> Parse(std::string_view text) { return Parser(text).Run(); }

std::string Serialize(const Document& document) {
    std::string out(kHeader);
    out += '\n';
    const auto writeLine = [&out](const VerbatimLine& line) {
        out += line.text;
        out += '\n';
    };
    for (const VerbatimLine& line : document.preamble) writeLine(line);
    for (const Section& section : document.sections) {
        out += '[';
        out += section.key;
        out += "]\n";
        for (const Entry& entry : section.entries) {
            if (const auto* line = std::get_if<VerbatimLine>(&entry)) {
                writeLine(*line);
                continue;
            }
            const Value& value = std::get<Value>(entry);
            out += value.name.empty() ? std::string("@") : Quoted(value.name);
            out += '=';
            char buffer[24];
            // A REG_DWORD whose data is not four bytes long falls through to the hex(4): form,
            // which keeps its exact length.
            if (value.type == kRegDword && value.data.size() == 4) {
                // The top byte is made unsigned before the shift, so that a value of 80 hex or
                // more does not reach the sign bit of an int.
                const std::uint32_t number = static_cast<std::uint32_t>(value.data[0]) |
                                             value.data[1] << 8 | value.data[2] << 16 |
                                             static_cast<std::uint32_t>(value.data[3]) << 24;
                std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
                out += buffer;
            } else if (value.type == kRegSz && WritableAsText(value)) {
                out += Quoted(std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                               value.data.size() - 1));
            } else {
                if (value.type == kRegBinary) {
                    out += "hex:";
                } else {
                    std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
                    out += buffer;
                }
                out += HexBytes(value.data);
            }
            out += '\n';
        }
    }
    return out;
}

Section* FindSection(Document& document, std::string_view key) {
    for (Section& section : document.sections) {
        if (EqualNoCase(section.key, key)) return &section;
    }
    return nullptr;
}

const Section* FindSection(const Document& document, std::string_view key) {
    // The cast only shares the search; it changes nothing, and the result is const again on
    // return.
    return FindSection(const_cast<Document&>(document), key);
}

bool KeyExists(const Document& document, std::string_view key) {
    return std::any_of(
        document.sections.begin(), document.sections.end(), [key](const Section& section) {
            // The backslash must come right after the key's length: for the key A\Soft, a section
            // A\Soft\X counts but A\Software does not. The size test comes first so that the index
            // stays in range.
            return EqualNoCase(section.key, key) ||
                   (section.key.size() > key.size() && section.key[key.size()] == '\\' &&
                    StartsWithNoCase(section.key, key));
        });
}

Value* FindValue(Section& section, std::string_view name) {
    for (Entry& entry : section.entries) {
        auto* value = std::get_if<Value>(&entry);
        // An empty name finds the default value, since '@' is stored as an empty name.
        if (value && EqualNoCase(value->name, name)) return value;
    }
    return nullptr;
}

const Value* FindValue(const Section& section, std::string_view name) {
    return FindValue(const_cast<Section&>(section), name);
}

// Does not look for an existing section, so callers search first; a second one for the same key
// would stay hidden behind the first. Growing the vector can move the sections, so pointers and
// references obtained earlier must not be used afterwards.
Section& AddSection(Document& document, std::string key) {
    if (document.sections.empty()) {
        if (document.preamble.empty() || !document.preamble.back().text.empty()) {
            document.preamble.push_back(VerbatimLine{});
        }
    } else {
        auto& entries = document.sections.back().entries;
        const auto* last = entries.empty() ? nullptr : std::get_if<VerbatimLine>(&entries.back());
        // The separating blank line becomes the last entry of the previous section, and is skipped
        // when that section already ends in one.
        if (!last || !last->text.empty()) entries.emplace_back(VerbatimLine{});
    }
    document.sections.push_back(Section{std::move(key), {}});
    return document.sections.back();
}

} // namespace platform::registry
