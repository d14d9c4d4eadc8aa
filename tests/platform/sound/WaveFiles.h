#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundtest {

/// A fresh directory under the system's temporary directory, removed with
/// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Writes `samples` (interleaved) as a 16-bit PCM wave file.
void WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate,
               int channels);

/// A sound file's samples, interleaved, with its format.
struct Wave {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

/// Reads a sound file; throws std::runtime_error when it cannot.
Wave ReadWave(const std::filesystem::path& path);

} // namespace soundtest
