#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IClock;
class TMediaPlayer;
} // namespace platform

namespace soundtest {

/// A fresh directory under the system's temporary directory, removed with
/// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Writes `samples` (interleaved) as a 16-bit PCM wave file.
void WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
               int sampleRate, int channels);

/// A sound file's samples, interleaved, with its format.
struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

/// Reads a sound file; throws std::runtime_error when it cannot.
Wave ReadWave(const std::filesystem::path& path);

/// Plays `field` on an open player with the main window's timings, both
/// pauses at 100 ms: every character waits 100 ms, then '-' plays 0 to
/// 390 ms and '.' 0 to 100 ms; ',' (a dot at a high speed) plays 0 to 20 ms;
/// any other character waits another 100 ms and plays an empty segment.
/// `afterPlay` runs after every play.
void PlayAtListenTimings(platform::TMediaPlayer& player, platform::IClock& clock,
                         std::string_view field, const std::function<void()>& afterPlay = {});

} // namespace soundtest
