#include "engine/MorseCode.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

struct Entry {
    char symbol;
    std::string_view code;
};

// The code table in its fixed order: letters, digits, then the blank with the
// empty code. Every symbol and every code occurs once.
constexpr std::array<Entry, 37> kTable{{
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},
    {'F', "..-."},  {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},
    {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},    {'O', "---"},
    {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},
    {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},
    {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
    {'9', "----."}, {' ', ""},
}};

constexpr std::size_t kMaxCode = 5;

constexpr char Invert(char c) {
    return c == '.' ? '-' : c == '-' ? '.' : c;
}

// What one input byte becomes when it is a symbol of the table: its code in
// both variants. Bytes that are no symbol have `isSymbol` false.
struct ByteCode {
    bool isSymbol = false;
    std::uint8_t length = 0;
    std::array<char, kMaxCode> normal{};
    std::array<char, kMaxCode> inverted{};
};

constexpr std::array<ByteCode, 256> MakeByteCodes() {
    std::array<ByteCode, 256> codes{};
    for (const Entry& e : kTable) {
        ByteCode& b = codes[static_cast<unsigned char>(e.symbol)];
        b.isSymbol = true;
        b.length = static_cast<std::uint8_t>(e.code.size());
        for (std::size_t i = 0; i < e.code.size(); ++i) {
            b.normal[i] = e.code[i];
            b.inverted[i] = Invert(e.code[i]);
        }
    }
    return codes;
}

constexpr std::array<ByteCode, 256> kByteCodes = MakeByteCodes();

// A chunk of at most five dots and dashes maps to a unique number: a leading
// 1 bit followed by one bit per element (dash = 1). The empty chunk is 1.
constexpr std::size_t kChunkSlots = std::size_t{1} << (kMaxCode + 1);

constexpr std::array<char, kChunkSlots> MakeChunkSymbols() {
    std::array<char, kChunkSlots> symbols{};
    for (auto& s : symbols) s = ' ';
    for (const Entry& e : kTable) {
        std::size_t key = 1;
        for (char c : e.code) key = key * 2 + (c == '-' ? 1 : 0);
        symbols[key] = e.symbol;
    }
    return symbols;
}

constexpr std::array<char, kChunkSlots> kChunkSymbols = MakeChunkSymbols();

constexpr bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsTrimmed(s[begin])) ++begin;
    while (end > begin && IsTrimmed(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

constexpr bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence that starts at `s[i]`, or 1 when
// the byte there starts none (it then counts as a character by itself).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead < 0xC2) {
        return 1; // ASCII, a stray continuation byte or an overlong lead
    } else if (lead <= 0xDF) {
        length = 2;
    } else if (lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;      // no overlong forms
        else if (lead == 0xED) hi = 0x9F; // no surrogates
    } else if (lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        else if (lead == 0xF4) hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 1;
    }
    if (i + length > s.size()) return 1;
    const unsigned char second = at(i + 1);
    if (second < lo || second > hi) return 1;
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(at(i + k))) return 1;
    }
    return length;
}

// Upper-cases the ASCII letters only.
constexpr char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string TextToMorse(std::string_view text, bool inverted, char separator) {
    // Trimming only ever removes bytes up to 0x20, which upper-casing leaves
    // alone, so the two steps commute and the copy of the input is avoided.
    const std::string_view body = Trim(text);
    // The inversion pass runs over the whole result, separators included.
    const char sep = inverted ? Invert(separator) : separator;

    // First pass: the exact length, so the result is allocated once.
    std::size_t length = 1; // the appended blank: empty code, one separator
    for (std::size_t i = 0; i < body.size();) {
        const ByteCode& b = kByteCodes[static_cast<unsigned char>(Upper(body[i]))];
        if (b.isSymbol) {
            length += b.length + 1;
            ++i;
        } else {
            const std::size_t n = SequenceLength(body, i);
            length += n + 1;
            i += n;
        }
    }

    std::string result(length, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < body.size();) {
        const ByteCode& b = kByteCodes[static_cast<unsigned char>(Upper(body[i]))];
        if (b.isSymbol) {
            const char* code = inverted ? b.inverted.data() : b.normal.data();
            out = std::copy_n(code, b.length, out);
            ++i;
        } else {
            const std::size_t n = SequenceLength(body, i);
            if (n == 1) {
                *out++ = inverted ? Invert(body[i]) : body[i];
            } else {
                out = std::copy_n(body.data() + i, n, out); // no dot or dash inside
            }
            i += n;
        }
        *out++ = sep;
    }
    *out = sep; // the appended blank
    return result;
}

std::string MorseToText(std::string_view morse, bool inverted, char separator) {
    // The prepared text is the trimmed input followed by the separator, with
    // dots and dashes exchanged when inverted; it is walked without a copy.
    const std::string_view body = Trim(morse);
    const auto prepared = [&](char c) { return inverted ? Invert(c) : c; };
    const char tail = prepared(separator);

    std::size_t count = static_cast<std::size_t>(
        std::count_if(body.begin(), body.end(),
                      [&](char c) { return prepared(c) == separator; }));
    if (tail == separator) ++count;

    std::string result(count, ' ');
    char* out = result.data();
    std::size_t key = 1;
    bool valid = true;
    std::size_t elements = 0;
    const auto take = [&](char c) {
        if (c == separator) {
            *out++ = valid ? kChunkSymbols[key] : ' ';
            key = 1;
            valid = true;
            elements = 0;
        } else if (valid) {
            if ((c == '.' || c == '-') && elements < kMaxCode) {
                key = key * 2 + (c == '-' ? 1 : 0);
                ++elements;
            } else {
                valid = false;
            }
        }
    };
    for (char c : body) take(prepared(c));
    take(tail);
    return result;
}

} // namespace engine
