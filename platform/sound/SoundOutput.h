#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace platform {

class DeviceThread;

/// The format of the frames handed to a sound output: 16-bit signed samples,
/// `channels` of them interleaved per frame, `sampleRate` frames a second.
struct PcmFormat {
    int sampleRate = 0;
    int channels = 0;

    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

/// Raised by a sound output that cannot open its stream or play a block; the
/// text is the device's own reason, without a final period.
class SoundOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A play that the device has not finished this long after the end of its
/// sound is given up.
constexpr std::chrono::milliseconds kPlayMargin{2000};

/// A stream that has played nothing for this long is closed, so that the
/// sound server can rest; the next play opens it again.
constexpr std::chrono::milliseconds kIdleStop{1000};

/// A stream to the sound device. Open, then any number of synchronous plays,
/// then Close. Used from one thread. A stop request (`StopRequest.h`) ends a
/// wait on the device at once: `Open` and `Play` then return without raising.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    /// Opens a stream for `format`, closing one still open. Raises
    /// `SoundOutputError` when no device can take it.
    virtual void Open(const PcmFormat& format) = 0;

    /// Plays `samples` (whole frames, interleaved, in the opened format) and
    /// returns once the last frame has been heard, ready for the next block.
    /// Raises `SoundOutputError` when nothing is open or the device fails, and
    /// when the block has not been heard `kPlayMargin` after its own length:
    /// the stream is then dropped, and the next `Play` opens a new one in the
    /// same format, with nothing of the failed block left in it (should that
    /// fail, every play until the next `Open` fails at once). Returns at once,
    /// playing nothing, while a stop is requested.
    virtual void Play(std::span<const std::int16_t> samples) = 0;

    /// Closes the stream; does nothing when none is open.
    virtual void Close() noexcept = 0;
};

/// A sound output over ALSA's "default" device, which reaches PulseAudio or
/// PipeWire where one runs. One stream is opened by `Open` and kept; each
/// `Play` writes its frames and waits until the device has played them all.
/// Where "default" is PulseAudio, the stream keeps running between the plays
/// of a sequence and the server plays silence meanwhile, so that a play starts
/// and ends within a few milliseconds of its sound; after `kIdleStop` without
/// a play the device is closed, and the next play opens it again (which costs
/// that play the server's start-up, some tens of milliseconds).
/// Elsewhere each play starts the stream and stops it again.
///
/// Every open reads ALSA's configuration afresh, so that a sound server that
/// started after the program is found. The calls into ALSA run on a thread of
/// the output's own, and the caller waits for them with a deadline, so that a
/// sound server that stops answering cannot hold the program. ALSA's own
/// diagnostics are kept off stderr; failures come back as `SoundOutputError`.
class AlsaSoundOutput final : public ISoundOutput {
public:
    AlsaSoundOutput();
    ~AlsaSoundOutput() override;
    AlsaSoundOutput(const AlsaSoundOutput&) = delete;
    AlsaSoundOutput& operator=(const AlsaSoundOutput&) = delete;

    void Open(const PcmFormat& format) override;
    void Play(std::span<const std::int16_t> samples) override;
    void Close() noexcept override;

private:
    struct Stream;

    // Opens a stream in `m_format`; leaves none when a stop is requested.
    void OpenStream();
    // Closes the stream on the device's thread, waiting a bounded time.
    void DropStream() noexcept;
    // Has the device's thread close the device once it has been idle.
    void ReleaseWhenIdle();

    PcmFormat m_format;
    bool m_open = false;
    // Why a play could not open the device again; until the next `Open`,
    // every play fails at once with it.
    std::string m_reopenFailure;
    std::shared_ptr<Stream> m_stream;
    std::unique_ptr<DeviceThread> m_device;
};

/// The output to the machine's sound device: an AlsaSoundOutput.
std::unique_ptr<ISoundOutput> CreateSoundOutput();

} // namespace platform
