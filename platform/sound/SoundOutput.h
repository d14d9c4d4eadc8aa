#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

namespace platform {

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

/// A stream to the sound device. Open, then any number of synchronous plays,
/// then Close. Used from one thread.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    /// Opens a stream for `format`, closing one still open. Raises
    /// `SoundOutputError` when no device can take it.
    virtual void Open(const PcmFormat& format) = 0;

    /// Plays `samples` (whole frames, interleaved, in the opened format) and
    /// returns once the last frame has been heard, ready for the next block.
    /// Raises `SoundOutputError` when nothing is open or the device fails.
    virtual void Play(std::span<const std::int16_t> samples) = 0;

    /// Closes the stream; does nothing when none is open.
    virtual void Close() noexcept = 0;
};

/// A sound output over ALSA's "default" device, which reaches PulseAudio or
/// PipeWire where one runs. One stream is opened by `Open` and kept; each
/// `Play` writes its frames and waits until the device has played them all.
/// Where "default" is PulseAudio, the stream keeps running between plays and
/// the server plays silence meanwhile, so that a play starts and ends within
/// a few milliseconds of its sound; elsewhere each play starts the stream and
/// stops it again. ALSA's own diagnostics are kept off stderr; failures come
/// back as `SoundOutputError`.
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
    std::unique_ptr<Stream> stream_;
};

/// The output to the machine's sound device: an AlsaSoundOutput.
std::unique_ptr<ISoundOutput> CreateSoundOutput();

} // namespace platform
