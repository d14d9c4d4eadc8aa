#pragma once

#include "platform/sound/SoundOutput.h"
#include "platform/sound/testing/VirtualClock.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A sound output for tests: plays nothing, records every block and moves its
/// virtual clock forward by the block's length, as a real synchronous play
/// would take that long.
class RecordingSoundOutput final : public ISoundOutput {
public:
    /// One `Play`.
    struct Segment {
        double startMs;                    ///< the clock's "now" when it began
        std::size_t frames;                ///< frames played
        double durationMs;                 ///< frames / sample rate, in ms
        std::vector<std::int16_t> samples; ///< the samples, interleaved
    };

    explicit RecordingSoundOutput(VirtualClock& clock);

    void Open(const PcmFormat& format) override;
    void Play(std::span<const std::int16_t> samples) override;
    void Close() noexcept override;

    /// From now on `Open` raises `SoundOutputError` with `reason`; an empty
    /// reason lets it succeed again.
    void FailOpen(std::string reason);
    /// From now on `Play` raises `SoundOutputError` with `reason` (recording
    /// nothing); an empty reason lets it succeed again.
    void FailPlay(std::string reason);

    bool IsOpen() const;
    /// The format of the last successful `Open`.
    std::optional<PcmFormat> Format() const;
    /// How many times `Open` succeeded.
    int OpenCount() const;
    /// Every successful `Play`, in order.
    const std::vector<Segment>& Segments() const;

private:
    VirtualClock& clock_;
    std::string openFailure_;
    std::string playFailure_;
    bool open_ = false;
    std::optional<PcmFormat> format_;
    int openCount_ = 0;
    std::vector<Segment> segments_;
};

} // namespace platform
