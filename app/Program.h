#pragma once

namespace platform {
class IClock;
class TMediaPlayer;
} // namespace platform

/// Hands every window that has been created (its instance pointer set) what
/// it needs of the others: the media player and the clock that playback goes
/// through, the settings it reads, the signals it answers. `main()` calls it
/// once all the windows exist; tests call it for the windows they create.
/// `player` and `clock` must outlive the windows.
void ConnectWindows(platform::TMediaPlayer& player, platform::IClock& clock);
