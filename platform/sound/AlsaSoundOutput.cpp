#include "platform/sound/SoundOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The stream's buffer and period, in microseconds. A short buffer lets a
// synchronous play start and end close to its sound; the writer refills it in
// a tight loop, so it does not run dry.
constexpr unsigned kBufferTimeUs = 20'000;
constexpr unsigned kPeriodTimeUs = 5'000;

// The same for a stream that keeps running between plays. The server plays
// with a latency of one period, so a short one lets a play start and end close
// to its sound; the longer buffer keeps the stream from running dry while a
// busy machine is slow to refill it.
constexpr unsigned kRunningBufferTimeUs = 30'000;
constexpr unsigned kRunningPeriodTimeUs = 2'000;

// A play waits at most this much longer than its own length for the device.
constexpr auto kEndTimeout = std::chrono::seconds(2);

// A delay that stands still this long while frames wait in the server means
// the server holds them back.
constexpr auto kStallTime = std::chrono::milliseconds(20);

// Where "default" reaches PulseAudio, the stream is opened through a
// definition of our own that lets it run dry between plays without an
// underrun: it then stays running, and a play needs neither a new stream nor
// a start, each of which costs the server a round trip.
constexpr char kPulseName[] = "tiravo_pulse";
constexpr char kPulseDefinition[] = "pcm.tiravo_pulse { type pulse handle_underrun false }";
constexpr char kPulseDescription[] = "PulseAudio PCM I/O Plugin";

void SilentAlsaErrorHandler(const char*, int, const char*, int, const char*, ...) {}

std::string Reason(const char* what, int error) {
    return std::string(what) + ": " + snd_strerror(error);
}

void Check(int result, const char* what) {
    if (result < 0) {
        throw SoundOutputError(Reason(what, result));
    }
}

// Whether `pcm` is the PulseAudio plugin, told by the description it dumps.
bool IsPulseAudio(snd_pcm_t* pcm) {
    if (snd_pcm_type(pcm) != SND_PCM_TYPE_IOPLUG) {
        return false;
    }
    snd_output_t* out = nullptr;
    if (snd_output_buffer_open(&out) < 0) {
        return false;
    }
    bool pulse = false;
    if (snd_pcm_dump(pcm, out) >= 0) {
        char* text = nullptr;
        const std::size_t size = snd_output_buffer_string(out, &text);
        pulse = text != nullptr &&
                std::string_view(text, size).find(kPulseDescription) != std::string_view::npos;
    }
    snd_output_close(out);
    return pulse;
}

// Opens our own PulseAudio definition; nullptr when it cannot be opened.
snd_pcm_t* OpenPulseAudio() {
    snd_config_t* config = nullptr;
    if (snd_config_top(&config) < 0) {
        return nullptr;
    }
    snd_pcm_t* pcm = nullptr;
    snd_input_t* in = nullptr;
    if (snd_input_buffer_open(&in, kPulseDefinition,
                              static_cast<ssize_t>(std::strlen(kPulseDefinition))) >= 0) {
        if (snd_config_load(config, in) < 0 ||
            snd_pcm_open_lconf(&pcm, kPulseName, SND_PCM_STREAM_PLAYBACK, 0, config) < 0) {
            pcm = nullptr;
        }
        snd_input_close(in);
    }
    snd_config_delete(config);
    return pcm;
}

} // namespace

struct AlsaSoundOutput::Stream {
    snd_pcm_t* pcm = nullptr;
    int channels = 0;
    unsigned rate = 0;
    // Whether the stream keeps running between plays (our PulseAudio
    // definition); otherwise each play starts it and stops it again.
    bool running = false;
    // The frames the server holds back before it starts to play.
    snd_pcm_uframes_t prebuffer = 0;
    snd_pcm_uframes_t buffer = 0;
    std::vector<std::int16_t> padded;
    std::vector<std::int16_t> silence;

    ~Stream() {
        if (pcm != nullptr) {
            snd_pcm_close(pcm);
        }
    }

    void Write(const std::int16_t* samples, snd_pcm_uframes_t frames);
    int WaitUntilPlayed(snd_pcm_uframes_t frames, snd_pcm_sframes_t after);
};

void AlsaSoundOutput::Stream::Write(const std::int16_t* samples, snd_pcm_uframes_t frames) {
    const auto perFrame = static_cast<std::size_t>(channels);
    snd_pcm_uframes_t written = 0;
    while (written < frames) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples + written * perFrame, frames - written);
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
}

// Waits until the device has played every frame written but the last `after`:
// polling the delay follows the end of the sound more closely than
// snd_pcm_drain does through a sound server. Returns an ALSA error code, or 0.
int AlsaSoundOutput::Stream::WaitUntilPlayed(snd_pcm_uframes_t frames, snd_pcm_sframes_t after) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + kEndTimeout + std::chrono::milliseconds(frames * 1000 / rate);
    snd_pcm_sframes_t lastDelay = -1;
    auto lastDelaySince = Clock::now();
    for (;;) {
        snd_pcm_sframes_t avail = 0;
        snd_pcm_sframes_t delay = 0;
        const int result = snd_pcm_avail_delay(pcm, &avail, &delay);
        const auto now = Clock::now();
        if (result == -EPIPE) {
            return 0; // ran dry: everything written has been played
        }
        if (result < 0) {
            return result;
        }
        if (delay <= after || snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING) {
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && delay > after) {
                // Fewer frames than the start threshold: start them now.
                const int started = snd_pcm_start(pcm);
                if (started < 0) {
                    return started;
                }
                continue;
            }
            return 0;
        }
        if (now > deadline) {
            return -ETIMEDOUT;
        }
        if (delay != lastDelay) {
            lastDelay = delay;
            lastDelaySince = now;
        } else if (running && static_cast<snd_pcm_uframes_t>(avail) + rate / 1000 >= buffer) {
            // The server has taken every frame (the plugin's count of free
            // room stops a frame or two short of the buffer) and stopped its
            // clock, so the delay stands still at its device's latency: that
            // much is left to be heard from when it stopped.
            std::this_thread::sleep_until(
                lastDelaySince + std::chrono::microseconds((delay - after) * 1'000'000 / rate));
            return 0;
        } else if (running && now - lastDelaySince > kStallTime) {
            // The server ran dry in the middle and waits for its prebuffer
            // again: give it silence to start on.
            Write(silence.data(), prebuffer);
            after += static_cast<snd_pcm_sframes_t>(prebuffer);
            continue;
        }
        // Half the time left, at least a fifth of a millisecond.
        const long sleepUs = std::max<long>(200, static_cast<long>(delay - after) * 500'000 /
                                                     static_cast<long>(rate));
        std::this_thread::sleep_for(std::chrono::microseconds(sleepUs));
    }
}

AlsaSoundOutput::AlsaSoundOutput() { snd_lib_error_set_handler(&SilentAlsaErrorHandler); }

AlsaSoundOutput::~AlsaSoundOutput() { Close(); }

void AlsaSoundOutput::Open(const PcmFormat& format) {
    Close();
    if (format.sampleRate <= 0 || format.channels <= 0) {
        throw SoundOutputError("the sound has no valid sample rate or channel count");
    }

    auto stream = std::make_unique<Stream>();
    stream->channels = format.channels;
    Check(snd_pcm_open(&stream->pcm, "default", SND_PCM_STREAM_PLAYBACK, 0),
          "the default sound device cannot be opened");
    if (IsPulseAudio(stream->pcm)) {
        if (snd_pcm_t* pulse = OpenPulseAudio()) {
            snd_pcm_close(stream->pcm);
            stream->pcm = pulse;
            stream->running = true;
        }
    }
    snd_pcm_t* pcm = stream->pcm;

    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    Check(snd_pcm_hw_params_any(pcm, hw), "the device offers no configuration");
    Check(snd_pcm_hw_params_set_rate_resample(pcm, hw, 1), "the device cannot resample");
    Check(snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED),
          "the device takes no interleaved frames");
    Check(snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16),
          "the device takes no 16-bit samples");
    Check(snd_pcm_hw_params_set_channels(pcm, hw, static_cast<unsigned>(format.channels)),
          "the device takes no such number of channels");
    unsigned rate = static_cast<unsigned>(format.sampleRate);
    Check(snd_pcm_hw_params_set_rate(pcm, hw, rate, 0), "the device takes no such sample rate");
    unsigned bufferTime = stream->running ? kRunningBufferTimeUs : kBufferTimeUs;
    Check(snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferTime, nullptr),
          "the device takes no such buffer");
    unsigned periodTime = stream->running ? kRunningPeriodTimeUs : kPeriodTimeUs;
    Check(snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodTime, nullptr),
          "the device takes no such period");
    Check(snd_pcm_hw_params(pcm, hw), "the device cannot be configured");
    stream->rate = rate;

    if (stream->running) {
        snd_pcm_uframes_t period = 0;
        Check(snd_pcm_get_params(pcm, &stream->buffer, &period), "the device reports no buffer");
        // The plugin asks the server to hold back all but one period.
        stream->prebuffer = stream->buffer - period;
        stream->silence.assign(stream->prebuffer * static_cast<std::size_t>(format.channels), 0);
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        Check(snd_pcm_sw_params_current(pcm, sw), "the device reports no software configuration");
        snd_pcm_uframes_t boundary = 0;
        Check(snd_pcm_sw_params_get_boundary(sw, &boundary), "the device reports no boundary");
        Check(snd_pcm_sw_params_set_start_threshold(pcm, sw, 1),
              "the device takes no start threshold");
        Check(snd_pcm_sw_params_set_stop_threshold(pcm, sw, boundary),
              "the device takes no stop threshold");
        Check(snd_pcm_sw_params(pcm, sw), "the device takes no software configuration");
    }
    Check(snd_pcm_prepare(pcm), "the device cannot be prepared");

    stream_ = std::move(stream);
}

void AlsaSoundOutput::Play(std::span<const std::int16_t> samples) {
    if (!stream_) {
        throw SoundOutputError("no sound output is open");
    }
    Stream& stream = *stream_;
    const auto channels = static_cast<std::size_t>(stream.channels);
    const auto frames = static_cast<snd_pcm_uframes_t>(samples.size() / channels);
    if (frames == 0) {
        return;
    }

    if (!stream.running) {
        stream.Write(samples.data(), frames);
        const int played = stream.WaitUntilPlayed(frames, 0);
        snd_pcm_drop(stream.pcm);
        Check(snd_pcm_prepare(stream.pcm), "the sound device cannot be prepared again");
        Check(played, "the sound device failed to play to the end");
        return;
    }

    // The server starts once it holds its prebuffer: a shorter sound is
    // followed by silence up to it, and the play ends before the silence.
    const std::int16_t* data = samples.data();
    snd_pcm_uframes_t total = frames;
    if (frames < stream.prebuffer) {
        stream.padded.assign(stream.prebuffer * channels, 0);
        std::copy(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * channels),
                  stream.padded.begin());
        data = stream.padded.data();
        total = stream.prebuffer;
    }
    stream.Write(data, total);
    const int played =
        stream.WaitUntilPlayed(frames, static_cast<snd_pcm_sframes_t>(total - frames));
    if (played < 0) {
        // Start the next play on an empty stream rather than behind this one.
        snd_pcm_drop(stream.pcm);
        snd_pcm_prepare(stream.pcm);
    }
    Check(played, "the sound device failed to play to the end");
}

void AlsaSoundOutput::Close() noexcept { stream_.reset(); }

std::unique_ptr<ISoundOutput> CreateSoundOutput() { return std::make_unique<AlsaSoundOutput>(); }

} // namespace platform
