#include "app/MorsePlayback.h"

#include "engine/Utf8.h"
#include "platform/sound/Clock.h"
#include "platform/sound/MediaPlayer.h"

void PlayMorse(platform::TMediaPlayer& player, platform::IClock& clock, std::string_view morse,
               const MorseTiming& timing, const std::function<void()>& afterCharacter) {
    for (std::size_t i = 0; i < morse.size();) {
        const std::size_t length = engine::CharacterLength(morse, i);
        const std::string_view c = morse.substr(i, length);
        i += length;

        const bool dash = c == "-";
        const bool symbol = dash || c == ".";
        const long segmentEnd = !symbol ? 0 : dash ? timing.dashMs : timing.dotMs;
        if (!symbol && timing.otherPauseFirst) clock.Sleep(timing.otherPauseMs);
        clock.Sleep(timing.pauseMs);
        if (!symbol && !timing.otherPauseFirst) clock.Sleep(timing.otherPauseMs);

        player.SetStartPos(0);
        player.SetEndPos(segmentEnd);
        player.SetWait(true);
        player.Play();

        if (afterCharacter) afterCharacter();
    }
}
