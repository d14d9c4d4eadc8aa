#include "platform/sound/DeviceThread.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/StopRequest.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <time.h>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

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

// Opening a stream (reaching the sound server, making the stream there) and
// closing one give up after these.
constexpr auto kOpenTimeout = std::chrono::seconds(3);
constexpr auto kCloseTimeout = std::chrono::seconds(1);

// The device's own thread notices the deadline of a play; the caller gives
// up this much later, should the thread be held inside the sound library.
constexpr auto kCallerSlack = std::chrono::milliseconds(200);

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

constexpr char kTimeoutText[] = "the sound device did not play the sound in time";

void SilentAlsaErrorHandler(const char*, int, const char*, int, const char*, ...) {}

std::string Reason(const char* what, int error) {
    return std::string(what) + ": " + snd_strerror(error);
}

void Check(int result, const char* what) {
    if (result < 0) {
        throw SoundOutputError(Reason(what, result));
    }
}

// Why the default device did not open, in the words of a user who has no
// idea of ALSA's files.
std::string OpenFailure(int error) {
    switch (-error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return "no sound device or sound server was found";
    case EBUSY:
    case EAGAIN: return "the sound device is in use by another program";
    case EACCES:
    case EPERM: return "this user may not use the sound device";
    default: return std::string("the sound device cannot be opened (") + snd_strerror(error) + ")";
    }
}

// Waits up to `timeout` or until a stop is requested; false when stopped.
bool WaitUnlessStopped(std::chrono::microseconds timeout) {
    if (StopRequested()) return false;
    if (timeout.count() <= 0) return true;
    const int fd = StopRequestDescriptor();
    pollfd stop{fd, POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec ts{static_cast<time_t>(seconds.count()),
                      static_cast<long>((timeout - seconds).count() * 1000)};
    ::ppoll(fd >= 0 ? &stop : nullptr, fd >= 0 ? 1 : 0, &ts, nullptr);
    return !StopRequested();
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
            snd_pcm_open_lconf(&pcm, kPulseName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK,
                               config) < 0) {
            pcm = nullptr;
        }
        snd_input_close(in);
    }
    snd_config_delete(config);
    return pcm;
}

} // namespace

/// One stream to the device. It lives on the device's thread: made, used and
/// closed there.
struct AlsaSoundOutput::Stream {
    snd_pcm_t* pcm = nullptr;
    // ALSA's configuration as it was read for this stream; kept while the
    // stream is open.
    snd_config_t* config = nullptr;
    int channels = 0;
    unsigned rate = 0;
    // Whether the stream keeps running between plays (our PulseAudio
    // definition); otherwise each play starts it and stops it again.
    bool running = false;
    // Whether it has been started and not stopped since, and whether it is
    // ready to be written to.
    bool started = false;
    bool prepared = false;
    PcmFormat format;
    // The frames the server holds back before it starts to play.
    snd_pcm_uframes_t prebuffer = 0;
    snd_pcm_uframes_t buffer = 0;
    std::vector<std::int16_t> padded;
    std::vector<std::int16_t> silence;

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() { Release(); }

    void Open(const PcmFormat& format);
    // Each returns false when a stop was requested; each raises
    // SoundOutputError past `deadline` or when the device fails.
    bool Play(const std::vector<std::int16_t>& samples, SteadyClock::time_point deadline);
    bool Write(const std::int16_t* samples, snd_pcm_uframes_t frames,
               SteadyClock::time_point deadline);
    bool WaitForRoom(SteadyClock::time_point deadline);
    bool WaitUntilPlayed(snd_pcm_uframes_t frames, snd_pcm_sframes_t after,
                         SteadyClock::time_point deadline);
    // Closes the device, so that a sound server neither plays silence nor
    // keeps its short latency for us; the next play opens it again.
    void Release() noexcept;
};

void AlsaSoundOutput::Stream::Open(const PcmFormat& wanted) {
    format = wanted;
    channels = format.channels;
    // Read ALSA's configuration afresh, so that a sound server that has
    // started since the last stream (and the hook that routes "default" to it)
    // is found.
    snd_config_update_t* update = nullptr;
    const int read = snd_config_update_r(&config, &update, nullptr);
    if (update != nullptr) snd_config_update_free(update);
    if (read < 0) {
        throw SoundOutputError(Reason("the sound configuration cannot be read", read));
    }
    const int opened =
        snd_pcm_open_lconf(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK, config);
    if (opened < 0) {
        pcm = nullptr;
        throw SoundOutputError(OpenFailure(opened));
    }
    if (IsPulseAudio(pcm)) {
        if (snd_pcm_t* pulse = OpenPulseAudio()) {
            snd_pcm_close(pcm);
            pcm = pulse;
            running = true;
        }
    }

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
    unsigned sampleRate = static_cast<unsigned>(format.sampleRate);
    Check(snd_pcm_hw_params_set_rate(pcm, hw, sampleRate, 0),
          "the device takes no such sample rate");
    unsigned bufferTime = running ? kRunningBufferTimeUs : kBufferTimeUs;
    Check(snd_pcm_hw_params_set_buffer_time_near(pcm, hw, &bufferTime, nullptr),
          "the device takes no such buffer");
    unsigned periodTime = running ? kRunningPeriodTimeUs : kPeriodTimeUs;
    Check(snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodTime, nullptr),
          "the device takes no such period");
    Check(snd_pcm_hw_params(pcm, hw), "the device cannot be configured");
    rate = sampleRate;

    snd_pcm_uframes_t period = 0;
    Check(snd_pcm_get_params(pcm, &buffer, &period), "the device reports no buffer");
    if (running) {
        // The plugin asks the server to hold back all but one period.
        prebuffer = buffer - period;
        silence.assign(prebuffer * static_cast<std::size_t>(format.channels), 0);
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
    prepared = true;
}

// Waits until the device has room for more frames, at most until `deadline`.
bool AlsaSoundOutput::Stream::WaitForRoom(SteadyClock::time_point deadline) {
    const int count = snd_pcm_poll_descriptors_count(pcm);
    std::vector<pollfd> fds(static_cast<std::size_t>(std::max(count, 0)) + 1);
    const int filled = snd_pcm_poll_descriptors(pcm, fds.data(), static_cast<unsigned>(count));
    if (filled < 0) Check(filled, "the sound device cannot be waited for");
    fds[static_cast<std::size_t>(filled)] = {StopRequestDescriptor(), POLLIN, 0};
    for (;;) {
        if (StopRequested()) return false;
        const auto now = SteadyClock::now();
        if (now >= deadline) throw SoundOutputError(kTimeoutText);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        // Without the stop request's descriptor, look at the flag often.
        const int timeout =
            static_cast<int>(StopRequestDescriptor() >= 0 ? left : std::min<long>(left, 5));
        const int ready = ::poll(fds.data(), static_cast<nfds_t>(filled + 1), timeout);
        if (ready < 0 && errno != EINTR) Check(-errno, "the sound device cannot be waited for");
        if (ready <= 0) continue;
        unsigned short events = 0;
        Check(snd_pcm_poll_descriptors_revents(pcm, fds.data(), static_cast<unsigned>(filled),
                                               &events),
              "the sound device cannot be waited for");
        if (events & (POLLERR | POLLNVAL)) return true; // the next write tells what went wrong
        if (events & POLLOUT) return true;
    }
}

bool AlsaSoundOutput::Stream::Write(const std::int16_t* samples, snd_pcm_uframes_t frames,
                                    SteadyClock::time_point deadline) {
    const auto perFrame = static_cast<std::size_t>(channels);
    snd_pcm_uframes_t written = 0;
    while (written < frames) {
        if (StopRequested()) return false;
        if (SteadyClock::now() >= deadline) throw SoundOutputError(kTimeoutText);
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples + written * perFrame, frames - written);
        if (n == -EAGAIN) {
            if (!WaitForRoom(deadline)) return false;
            continue;
        }
        if (n < 0) {
            // An underrun (or a suspend) between two writes: recover and go on.
            Check(snd_pcm_recover(pcm, static_cast<int>(n), 1), "the sound device failed");
            continue;
        }
        started = true;
        written += static_cast<snd_pcm_uframes_t>(n);
    }
    return true;
}

// Waits until the device has played every frame written but the last `after`:
// polling the delay follows the end of the sound more closely than
// snd_pcm_drain does through a sound server.
bool AlsaSoundOutput::Stream::WaitUntilPlayed(snd_pcm_uframes_t frames, snd_pcm_sframes_t after,
                                              SteadyClock::time_point deadline) {
    (void)frames;
    snd_pcm_sframes_t lastDelay = -1;
    auto lastDelaySince = SteadyClock::now();
    for (;;) {
        if (StopRequested()) return false;
        snd_pcm_sframes_t avail = 0;
        snd_pcm_sframes_t delay = 0;
        const int result = snd_pcm_avail_delay(pcm, &avail, &delay);
        const auto now = SteadyClock::now();
        if (result == -EPIPE) {
            return true; // ran dry: everything written has been played
        }
        Check(result, "the sound device failed to play to the end");
        if (delay <= after || snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING) {
            if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED && delay > after) {
                // Fewer frames than the start threshold: start them now.
                Check(snd_pcm_start(pcm), "the sound device cannot be started");
                started = true;
                continue;
            }
            return true;
        }
        if (now >= deadline) {
            throw SoundOutputError(kTimeoutText);
        }
        if (delay != lastDelay) {
            lastDelay = delay;
            lastDelaySince = now;
        } else if (running && static_cast<snd_pcm_uframes_t>(avail) + rate / 1000 >= buffer) {
            // The server has taken every frame (the plugin's count of free
            // room stops a frame or two short of the buffer) and stopped its
            // clock, so the delay stands still at its device's latency: that
            // much is left to be heard from when it stopped.
            const auto end =
                lastDelaySince + std::chrono::microseconds((delay - after) * 1'000'000 / rate);
            return WaitUnlessStopped(
                std::chrono::duration_cast<std::chrono::microseconds>(end - SteadyClock::now()));
        } else if (running && now - lastDelaySince > kStallTime) {
            // The server ran dry in the middle and waits for its prebuffer
            // again: give it silence to start on.
            if (!Write(silence.data(), prebuffer, deadline)) return false;
            after += static_cast<snd_pcm_sframes_t>(prebuffer);
            continue;
        }
        // Half the time left, at least a fifth of a millisecond.
        const long sleepUs = std::max<long>(200, static_cast<long>(delay - after) * 500'000 /
                                                     static_cast<long>(rate));
        if (!WaitUnlessStopped(std::chrono::microseconds(sleepUs))) return false;
    }
}

bool AlsaSoundOutput::Stream::Play(const std::vector<std::int16_t>& samples,
                                   SteadyClock::time_point deadline) {
    const auto perFrame = static_cast<std::size_t>(channels);
    const auto frames = static_cast<snd_pcm_uframes_t>(samples.size() / perFrame);
    if (pcm == nullptr) {
        // Released while idle.
        try {
            Open(format);
        } catch (...) {
            Release();
            throw;
        }
    } else if (!prepared) {
        Check(snd_pcm_prepare(pcm), "the sound device cannot be prepared again");
        prepared = true;
    }

    if (!running) {
        bool played = Write(samples.data(), frames, deadline);
        if (played) played = WaitUntilPlayed(frames, 0, deadline);
        snd_pcm_drop(pcm);
        started = false;
        Check(snd_pcm_prepare(pcm), "the sound device cannot be prepared again");
        return played;
    }

    // The server starts once it holds its prebuffer: a shorter sound is
    // followed by silence up to it, and the play ends before the silence.
    const std::int16_t* data = samples.data();
    snd_pcm_uframes_t total = frames;
    if (frames < prebuffer) {
        padded.assign(prebuffer * perFrame, 0);
        std::copy(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * perFrame),
                  padded.begin());
        data = padded.data();
        total = prebuffer;
    }
    return Write(data, total, deadline) &&
           WaitUntilPlayed(frames, static_cast<snd_pcm_sframes_t>(total - frames), deadline);
}

void AlsaSoundOutput::Stream::Release() noexcept {
    if (pcm != nullptr) snd_pcm_close(pcm);
    if (config != nullptr) snd_config_delete(config);
    pcm = nullptr;
    config = nullptr;
    running = started = prepared = false;
}

AlsaSoundOutput::AlsaSoundOutput() { snd_lib_error_set_handler(&SilentAlsaErrorHandler); }

AlsaSoundOutput::~AlsaSoundOutput() { Close(); }

void AlsaSoundOutput::Open(const PcmFormat& format) {
    Close();
    if (format.sampleRate <= 0 || format.channels <= 0) {
        throw SoundOutputError("the sound has no valid sample rate or channel count");
    }
    m_format = format;
    m_open = true;
    m_reopenFailure.clear();
    try {
        OpenStream();
    } catch (...) {
        m_open = false;
        throw;
    }
}

void AlsaSoundOutput::OpenStream() {
    if (!m_device || m_device->Abandoned()) m_device = std::make_unique<DeviceThread>();
    auto stream = std::make_shared<Stream>();
    const PcmFormat format = m_format;
    const auto outcome = m_device->Run([stream, format] { stream->Open(format); },
                                       SteadyClock::now() + kOpenTimeout);
    switch (outcome) {
    case DeviceThread::Outcome::Done:
        m_stream = std::move(stream);
        ReleaseWhenIdle();
        return;
    case DeviceThread::Outcome::Stopped:
        // The program is ending: the next play (if any) opens a stream.
        m_device.reset();
        return;
    case DeviceThread::Outcome::TimedOut:
        m_device.reset();
        throw SoundOutputError("the sound device did not answer in time");
    }
}

void AlsaSoundOutput::Play(std::span<const std::int16_t> samples) {
    if (!m_open) {
        throw SoundOutputError("no sound output is open");
    }
    const auto frames = samples.size() / static_cast<std::size_t>(m_format.channels);
    if (frames == 0 || StopRequested()) {
        return;
    }
    if (!m_reopenFailure.empty()) {
        // Opening again failed once since `Open`: the rest of the sequence
        // does not wait for the device again.
        throw SoundOutputError(m_reopenFailure);
    }
    if (!m_stream) {
        // The last stream was dropped: open a new one in the same format.
        try {
            OpenStream();
        } catch (const SoundOutputError& e) {
            m_reopenFailure = e.what();
            throw;
        }
        if (!m_stream) return;
    }
    m_device->SetIdleCall(nullptr, {});

    const auto length = std::chrono::microseconds(frames * 1'000'000 / m_format.sampleRate);
    const auto deadline = SteadyClock::now() + length + kPlayMargin;
    DeviceThread::Outcome outcome = DeviceThread::Outcome::Done;
    try {
        // The samples are copied: should the play be given up, the device's
        // thread may still be reading them after this returns.
        outcome = m_device->Run([stream = m_stream,
                                 block = std::vector<std::int16_t>(samples.begin(), samples.end()),
                                 deadline] { stream->Play(block, deadline); },
                                deadline + kCallerSlack);
    } catch (const SoundOutputError&) {
        // Start the next play on a new stream rather than behind this one.
        DropStream();
        throw;
    }
    switch (outcome) {
    case DeviceThread::Outcome::Done: break;
    case DeviceThread::Outcome::Stopped:
        m_stream.reset();
        m_device.reset();
        return;
    case DeviceThread::Outcome::TimedOut:
        m_stream.reset();
        m_device.reset();
        throw SoundOutputError(kTimeoutText);
    }
    if (StopRequested()) return;
    ReleaseWhenIdle();
}

void AlsaSoundOutput::ReleaseWhenIdle() {
    // Between the sounds of a sequence the stream keeps running; once no
    // sound has come for a while, the device is closed, and the next play
    // opens it again.
    m_device->SetIdleCall(
        [weak = std::weak_ptr<Stream>(m_stream)] {
            if (auto stream = weak.lock()) stream->Release();
        },
        kIdleStop);
}

void AlsaSoundOutput::DropStream() noexcept {
    if (!m_stream) return;
    auto stream = std::move(m_stream);
    if (!m_device || m_device->Abandoned()) return;
    m_device->SetIdleCall(nullptr, {});
    try {
        // Closed on the device's thread: closing may wait for the server.
        const auto outcome =
            m_device->Run([stream = std::move(stream)]() mutable { stream.reset(); },
                          SteadyClock::now() + kCloseTimeout, false);
        if (outcome != DeviceThread::Outcome::Done) m_device.reset();
    } catch (...) {
        m_device.reset();
    }
}

void AlsaSoundOutput::Close() noexcept {
    DropStream();
    m_device.reset();
    m_open = false;
}

std::unique_ptr<ISoundOutput> CreateSoundOutput() { return std::make_unique<AlsaSoundOutput>(); }

} // namespace platform
