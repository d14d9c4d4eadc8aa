#pragma once

#include <functional>
#include <string_view>

namespace platform {
class IClock;
class TMediaPlayer;
} // namespace platform

/// How a Morse text sounds: the segment of the sound file played for a dash
/// and a dot, and the silences around them.
struct MorseTiming {
    int dashMs = 0;       ///< the first dashMs of the file for a '-'
    int dotMs = 0;        ///< the first dotMs of the file for a '.'
    int pauseMs = 0;      ///< silence before every character
    int otherPauseMs = 0; ///< extra silence before a character that is neither '.' nor '-'
    /// Whether the extra silence comes before the pause (true) or after it.
    bool otherPauseFirst = false;
};

/// Plays `morse` character by character (a character is one UTF-8 sequence)
/// through `player`, which the caller has opened, sleeping on `clock`: the
/// silences of `timing`, then the character's segment, which is empty for
/// anything but a dot or a dash. `afterCharacter`, when set, runs after each
/// character has been played. A stop request (`platform/sound/StopRequest.h`)
/// ends the sequence at once: the sleep or play under way returns, and no
/// further character is played or reported.
void PlayMorse(platform::TMediaPlayer& player, platform::IClock& clock, std::string_view morse,
               const MorseTiming& timing, const std::function<void()>& afterCharacter = {});
