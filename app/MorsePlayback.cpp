/*
 * Steps through a Morse text and, for each character, sleeps through its silences and then plays a
 * segment from the start of the opened sound file.
 */
#include "app/MorsePlayback.h"

#include "engine/Utf8.h"
#include "platform/sound/Clock.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/StopRequest.h"

void PlayMorse(platform::TMediaPlayer& player, platform::IClock& clock, std::string_view morse,
               const MorseTiming& timing, const std::function<void()>& afterCharacter) {
    for (std::size_t i = 0; i < morse.size();) {
        const std::size_t length = engine::CharacterLength(morse, i);
        const std::string_view c = morse.substr(i, length);
        // Advances by whole UTF-8 sequences, so a two-byte letter costs one pause and one
        // callback, not two.
        i += length;

        const bool dash = c == "-";
        const bool symbol = dash || c == ".";
        // With dashMs 390 and dotMs 100, a dash plays 0 to 390 and a dot 0 to 100; a space gets
        // the empty segment 0 to 0.
        const long segmentEnd = !symbol ? 0 : dash ? timing.dashMs : timing.dotMs;
        // A stop request (the program is told to end) wakes the sleeps and
        // the play, and the sequence ends there: nothing more is played.
        if (platform::StopRequested()) return;
        if (!symbol && timing.otherPauseFirst) clock.Sleep(timing.otherPauseMs);
        clock.Sleep(timing.pauseMs);
        if (!symbol && !timing.otherPauseFirst) clock.Sleep(timing.otherPauseMs);
        if (platform::StopRequested()) return;

        player.SetStartPos(0);
        player.SetEndPos(segmentEnd);
        player.SetWait(true);
        player.Play();
        if (platform::StopRequested()) return;

        if (afterCharacter) afterCharacter();
    }
}
