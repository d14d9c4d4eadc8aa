#include "platform/sound/SoundOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace platform {

namespace {

// The stream's buffer and period, in microseconds. A short buffer lets a
// synchronous play start and end close to its sound; the writer refills it in
// a tight loop, so it does not run dry.
constexpr unsigned kBufferTimeUs = 20'000;
constexpr unsigned kPeriodTimeUs = 5'000;

// A play waits at most this much longer than its own length for the device.
constexpr auto kEndTimeout = std::chrono::seconds(2);

// Waits until the device has played every frame written: polling the delay
// follows the end of the sound more closely than snd_pcm_drain does through
// a sound server. Returns an ALSA error code, or 0.
int WaitUntilPlayed(snd_pcm_t* pcm, unsigned rate, snd_pcm_uframes_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + kEndTimeout
                          + std::chrono::milliseconds(frames * 1000 / rate);
    for (;;) {
        snd_pcm_sframes_t avail = 0;
        snd_pcm_sframes_t delay = 0;
        const int result = snd_pcm_avail_delay(pcm, &avail, &delay);
        if (result == -EPIPE) {
            return 0;  // ran dry: everything written has been played
        }
        if (result < 0) {
            return result;
        }
        if (delay <= 0 || snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING) {
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && delay > 0) {
                // Fewer frames than the start threshold: start them now.
                const int started = snd_pcm_start(pcm);
                if (started < 0) {
                    return started;
                }
                continue;
            }
            return 0;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return -ETIMEDOUT;
        }
        // Half the time left, at least a fifth of a millisecond.
        const long sleepUs = std::max<long>(200, static_cast<long>(delay) * 500'000 / static_cast<long>(rate));
        std::this_thread::sleep_for(std::chrono::microseconds(sleepUs));
    }
}

void SilentAlsaErrorHandler(const char*, int, const char*, int, const char*, ...) {}

std::string Reason(const char* what, int error) {
    return std::string(what) + ": " + snd_strerror(error);
}

void Check(int result, const char* what) {
    if (result < 0) {
        throw SoundOutputError(Reason(what, result));
    }
}

} // namespace

struct AlsaSoundOutput::Stream {
    snd_pcm_t* pcm = nullptr;
    int channels = 0;
    unsigned rate = 0;

    ~Stream() {
        if (pcm != nullptr) {
            snd_pcm_close(pcm);
        }
    }
};

AlsaSoundOutput::AlsaSoundOutput() {
    snd_lib_error_set_handler(&SilentAlsaErrorHandler);
}

AlsaSoundOutput::~AlsaSoundOutput() {
    Close();
}

void AlsaSoundOutput::Open(const PcmFormat& format) {
    Close();
    if (format.sampleRate <= 0 || format.channels <= 0) {
        throw SoundOutputError("the sound has no valid sample rate or channel count");
    }

    auto stream = std::make_unique<Stream>();
    stream->channels = format.channels;
    Check(snd_pcm_open(&stream->pcm, "default", SND_PCM_STREAM_PLAYBACK, 0),
          "the default sound device cannot be opened");

    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    Check(snd_pcm_hw_params_any(stream->pcm, hw), "the device offers no configuration");
    Check(snd_pcm_hw_params_set_rate_resample(stream->pcm, hw, 1), "the device cannot resample");
    Check(snd_pcm_hw_params_set_access(stream->pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED),
          "the device takes no interleaved frames");
    Check(snd_pcm_hw_params_set_format(stream->pcm, hw, SND_PCM_FORMAT_S16),
          "the device takes no 16-bit samples");
    Check(snd_pcm_hw_params_set_channels(stream->pcm, hw, static_cast<unsigned>(format.channels)),
          "the device takes no such number of channels");
    unsigned rate = static_cast<unsigned>(format.sampleRate);
    Check(snd_pcm_hw_params_set_rate(stream->pcm, hw, rate, 0),
          "the device takes no such sample rate");
    unsigned bufferTime = kBufferTimeUs;
    Check(snd_pcm_hw_params_set_buffer_time_near(stream->pcm, hw, &bufferTime, nullptr),
          "the device takes no such buffer");
    unsigned periodTime = kPeriodTimeUs;
    Check(snd_pcm_hw_params_set_period_time_near(stream->pcm, hw, &periodTime, nullptr),
          "the device takes no such period");
    Check(snd_pcm_hw_params(stream->pcm, hw), "the device cannot be configured");
    stream->rate = rate;
    Check(snd_pcm_prepare(stream->pcm), "the device cannot be prepared");

    stream_ = std::move(stream);
}

void AlsaSoundOutput::Play(std::span<const std::int16_t> samples) {
    if (!stream_) {
        throw SoundOutputError("no sound output is open");
    }
    snd_pcm_t* pcm = stream_->pcm;
    const auto channels = static_cast<std::size_t>(stream_->channels);
    const auto frames = static_cast<snd_pcm_uframes_t>(samples.size() / channels);
    if (frames == 0) {
        return;
    }

    snd_pcm_uframes_t written = 0;
    while (written < frames) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + written * channels, frames - written);
        if (n == -EAGAIN) {
            continue;
        }
        if (n < 0) {
            // An underrun (or a suspend) between two writes: recover and go on.
            Check(snd_pcm_recover(pcm, static_cast<int>(n), 1), "the sound device failed");
            continue;
        }
        written += static_cast<snd_pcm_uframes_t>(n);
    }
    const int played = WaitUntilPlayed(pcm, stream_->rate, frames);
    snd_pcm_drop(pcm);
    Check(snd_pcm_prepare(pcm), "the sound device cannot be prepared again");
    Check(played, "the sound device failed to play to the end");
}

void AlsaSoundOutput::Close() noexcept {
    stream_.reset();
}

} // namespace platform
