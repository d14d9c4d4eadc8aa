// libFuzzer target for the two conversions of the Morse code engine. The
// first input byte picks the separator and the variant, the rest is the text.
#include "engine/MorseCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<char, 4> kSeparators{'/', '|', '\\', ' '};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The text as the round trip gives it back: a to z upper-cased, then every
// byte up to 0x20 trimmed from both ends.
std::string UpperTrimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin])) ++begin;
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    std::string result(text.substr(begin, end - begin));
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool OnlySymbols(std::string_view text) {
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = kSeparators[data[0] % kSeparators.size()];
    const bool inverted = (data[0] & 0x04) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string morse = engine::TextToMorse(text, inverted, separator);
    Check(!morse.empty());
    Check(!engine::MorseToText(text, inverted, separator).empty());

    const std::string trimmed = UpperTrimmed(text);
    if (OnlySymbols(trimmed)) {
        // The two trailing separators come back as two blanks unless the
        // blank is the separator, when trimming removes them; the empty text
        // still gives its one blank then.
        const std::string expected = separator != ' '  ? trimmed + "  "
                                     : trimmed.empty() ? " "
                                                       : trimmed;
        Check(engine::MorseToText(morse, inverted, separator) == expected);
    }
    return 0;
}
