/*
 * Gives the sound tests a scratch directory, wave files read and written through libsndfile, and a
 * timed way to play a Morse field. ReadWave returns interleaved samples together with their rate
 * and channel count, so a caller can turn sample positions into times. A directory that cannot be
 * made or a file that cannot be opened throws std::runtime_error.
 */
#include "WaveFiles.h"

#include "platform/sound/Clock.h"
#include "platform/sound/MediaPlayer.h"

#include <sndfile.h>

#include <cstdlib>
#include <stdexcept>

namespace soundtest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiravo-sound-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the path is taken from pattern only after
    // the call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

void WriteWave(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
               int sampleRate, int channels) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path.string());
    }
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

Wave ReadWave(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path.string() + ": " + sf_strerror(nullptr));
    }
    Wave wave{info.samplerate, info.channels, {}};
    wave.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, wave.samples.data(), info.frames);
    sf_close(file);
    // A short read yields fewer frames than info.frames announced; this cuts off the unfilled
    // zeros at the end.
    wave.samples.resize(static_cast<std::size_t>(read * info.channels));
    return wave;
}

void PlayAtListenTimings(platform::TMediaPlayer& player, platform::IClock& clock,
                         std::string_view field, const std::function<void()>& afterPlay) {
    for (char c : field) {
        clock.Sleep(100);
        long end = 0;
        if (c == '-') {
            end = 390;
        } else if (c == '.') {
            end = 100;
        } else if (c == ',') {
            end = 20;
        } else {
            clock.Sleep(100);
        }
        player.SetStartPos(0);
        player.SetEndPos(end);
        player.SetWait(true);
        player.Play();
        if (afterPlay) afterPlay();
    }
}

} // namespace soundtest
