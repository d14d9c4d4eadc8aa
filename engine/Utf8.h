#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The length of the character that starts at `s[i]` (i < s.size()): the
/// whole well-formed UTF-8 sequence there (no overlong forms, no surrogates,
/// nothing above U+10FFFF), or 1 when the byte starts none, since such a byte
/// counts as a character by itself.
constexpr std::size_t CharacterLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 1;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead < 0xC2) {
        return 1; // ASCII, a stray continuation byte or an overlong lead
    } else if (lead <= 0xDF) {
        length = 2;
    } else if (lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (lead == 0xED)
            hi = 0x9F; // no surrogates
    } else if (lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            lo = 0x90;
        else if (lead == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 1;
    }
    if (i + length > s.size()) return 1;
    const unsigned char second = at(i + 1);
    if (second < lo || second > hi) return 1;
    for (std::size_t k = 2; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 1;
    }
    return length;
}

} // namespace engine
