// Writes the program's sound file: a clean 700 Hz tone, 16-bit PCM mono at
// 44.1 kHz, one second long, at -6 dBFS, rising over its first 5 ms so that
// every segment played from its start begins without a click.
//
//   generate_sound <output.wav>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kFrequencyHz = 700.0;
constexpr double kLengthS = 1.0;
constexpr double kRiseS = 0.005;
constexpr double kAmplitude = 0.5; // -6 dBFS

std::vector<std::int16_t> Tone() {
    const auto frames = static_cast<std::size_t>(kLengthS * kSampleRate);
    const auto riseFrames = static_cast<std::size_t>(kRiseS * kSampleRate);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double gain = kAmplitude;
        if (i < riseFrames) {
            // Raised cosine from 0 up to full level.
            gain *= 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(i) / riseFrames));
        }
        samples[i] = static_cast<std::int16_t>(
            std::lround(gain * 32767.0 * std::sin(2.0 * std::numbers::pi * kFrequencyHz * t)));
    }
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], sf_strerror(nullptr));
        return 1;
    }
    const std::vector<std::int16_t> samples = Tone();
    const auto written =
        sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    const int closed = sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size()) || closed != 0) {
        std::fprintf(stderr, "%s: writing %s failed\n", argv[0], argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
