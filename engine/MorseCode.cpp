#include "engine/MorseCode.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

struct Entry {
    char symbol;
    std::string_view code;
};

// The code table in its fixed order: letters, digits, then the blank with the
// empty code. Every symbol and every code occurs once.
constexpr std::array<Entry, 37> kTable{{
    {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
    {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
    {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
    {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
    {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
    {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
    {' ', ""},
}};

constexpr std::size_t kMaxCode = 5;

constexpr char Invert(char c) { return c == '.' ? '-' : c == '-' ? '.' : c; }

// A chunk of at most five dots and dashes maps to a unique number: a leading
// 1 bit followed by one bit per element (dash = 1). The empty chunk is 1, and
// 0 stands for a chunk that can match no code.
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

// What a byte of Morse input is to the decoder, once prepared.
enum Class : std::uint8_t { kDot, kDash, kOther, kSeparator, kClasses };

// The decoder's next chunk number after a byte of each class. Past five
// elements, or after anything but a dot or a dash, the chunk matches nothing;
// a separator starts the next chunk.
constexpr std::array<std::array<std::uint8_t, kClasses>, kChunkSlots> MakeNextChunk() {
    std::array<std::array<std::uint8_t, kClasses>, kChunkSlots> next{};
    for (std::size_t key = 0; key < kChunkSlots; ++key) {
        const bool room = key != 0 && key < kChunkSlots / 2;
        next[key][kDot] = static_cast<std::uint8_t>(room ? key * 2 : 0);
        next[key][kDash] = static_cast<std::uint8_t>(room ? key * 2 + 1 : 0);
        next[key][kOther] = 0;
        next[key][kSeparator] = 1;
    }
    return next;
}

constexpr auto kNextChunk = MakeNextChunk();

// What one input byte writes before its separator (a code of at most five
// bytes, or the byte itself) is kept padded to one 8-byte word and stored
// whole, so the result of `TextToMorse` gets that many bytes of slack.
constexpr std::size_t kWord = 8;
using Word = std::array<char, kWord>;

// Marks a byte that may lead a multi-byte UTF-8 sequence; the bytes after it
// decide how many it takes.
constexpr std::uint8_t kLead = 0xFF;

constexpr bool MayLead(unsigned char b) { return b >= 0xC2 && b <= 0xF4; }

// Upper-cases the ASCII letters only.
constexpr char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr const Entry* FindSymbol(char c) {
    for (const Entry& e : kTable) {
        if (e.symbol == c) return &e;
    }
    return nullptr;
}

// How many bytes each input byte writes before its separator: the length of
// its code when upper-cased it is a symbol, 1 when it is copied, kLead when
// that depends on the bytes after it.
constexpr std::array<std::uint8_t, 256> MakeLengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (std::size_t b = 0; b < 256; ++b) {
        const char c = Upper(static_cast<char>(b));
        if (MayLead(static_cast<unsigned char>(b))) {
            lengths[b] = kLead;
        } else if (const Entry* e = FindSymbol(c)) {
            lengths[b] = static_cast<std::uint8_t>(e->code.size());
        } else {
            lengths[b] = 1;
        }
    }
    return lengths;
}

constexpr std::array<std::uint8_t, 256> kLengths = MakeLengths();

// What each input byte writes before its separator, in one variant: its code
// or the byte itself, dots and dashes exchanged when inverted.
constexpr std::array<Word, 256> MakeWords(bool inverted) {
    std::array<Word, 256> words{};
    for (std::size_t b = 0; b < 256; ++b) {
        const char c = Upper(static_cast<char>(b));
        const Entry* e = FindSymbol(c);
        const std::string_view code = e ? e->code : std::string_view(&c, 1);
        for (std::size_t i = 0; i < code.size(); ++i) {
            words[b][i] = inverted ? Invert(code[i]) : code[i];
        }
    }
    return words;
}

constexpr std::array<Word, 256> kNormalWords = MakeWords(false);
constexpr std::array<Word, 256> kInvertedWords = MakeWords(true);

constexpr bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trim(std::string_view s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && IsTrimmed(s[begin])) ++begin;
    while (end > begin && IsTrimmed(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

} // namespace

std::string TextToMorse(std::string_view text, bool inverted, char separator) {
    // Trimming only ever removes bytes up to 0x20, which upper-casing leaves
    // alone, so the two steps commute and the copy of the input is avoided.
    // The upper-casing itself is folded into the tables.
    const std::string_view body = Trim(text);
    // The inversion pass runs over the whole result, separators included.
    const char sep = inverted ? Invert(separator) : separator;
    const std::array<Word, 256>& words = inverted ? kInvertedWords : kNormalWords;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(body[i]); };

    // First pass: the exact length, so the result is allocated once.
    std::size_t length = 1; // the appended blank: empty code, one separator
    for (std::size_t i = 0; i < body.size();) {
        std::size_t n = kLengths[byte(i)];
        if (n == kLead) {
            n = CharacterLength(body, i);
            i += n;
        } else {
            ++i;
        }
        length += n + 1;
    }

    // Every byte stores a whole word and then moves on by its length.
    std::string result(length + kWord, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < body.size();) {
        const std::uint8_t n = kLengths[byte(i)];
        if (n != kLead) [[likely]] {
            std::memcpy(out, words[byte(i)].data(), kWord);
            out += n;
            ++i;
        } else {
            // No dot or dash inside a multi-byte sequence, nor as its lead byte.
            const std::size_t m = CharacterLength(body, i);
            out = std::copy_n(body.data() + i, m, out);
            i += m;
        }
        *out++ = sep;
    }
    *out = sep; // the appended blank
    result.resize(length);
    return result;
}

std::string MorseToText(std::string_view morse, bool inverted, char separator) {
    // The prepared text is the trimmed input followed by the separator, with
    // dots and dashes exchanged when inverted; it is walked without a copy,
    // the exchange folded into the class of each input byte.
    const std::string_view body = Trim(morse);
    std::array<std::uint8_t, 256> classes{};
    classes.fill(kOther);
    classes[static_cast<unsigned char>('.')] = inverted ? kDash : kDot;
    classes[static_cast<unsigned char>('-')] = inverted ? kDot : kDash;
    // The input byte that prepares into the separator (set last: the
    // separator may itself be a dot or a dash).
    const char sepInput = inverted ? Invert(separator) : separator;
    classes[static_cast<unsigned char>(sepInput)] = kSeparator;
    // The appended separator is prepared too.
    const std::uint8_t tail = classes[static_cast<unsigned char>(separator)];

    std::size_t count = static_cast<std::size_t>(std::count(body.begin(), body.end(), sepInput));
    if (tail == kSeparator) ++count;

    // Every byte stores the current chunk's symbol but only a separator moves
    // on, so the result has one byte of slack.
    std::string result(count + 1, ' ');
    char* out = result.data();
    std::uint8_t chunk = 1;
    const auto take = [&](std::uint8_t cls) {
        *out = kChunkSymbols[chunk];
        out += cls == kSeparator ? 1 : 0;
        chunk = kNextChunk[chunk][cls];
    };
    for (char c : body) take(classes[static_cast<unsigned char>(c)]);
    take(tail);
    result.resize(count);
    return result;
}

} // namespace engine
