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
/// would take that long. It keeps the contract of the real output: a play
/// ends early at a stop request, and a play that the device never finishes
/// fails at its deadline, dropping the stream, which the next play opens
/// again.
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
    /// From now on (with `true`) no `Play` is ever finished by the device: it
    /// waits its length and `kPlayMargin` on the clock, unless a stop request
    /// comes first, and then fails and drops the stream.
    void StallPlays(bool stall);

    bool IsOpen() const;
    /// The format of the last successful `Open`.
    std::optional<PcmFormat> Format() const;
    /// How many streams were opened: by `Open`, and by a `Play` after a
    /// dropped one.
    int OpenCount() const;
    /// Every successful `Play`, in order (one cut short by a stop request
    /// included).
    const std::vector<Segment>& Segments() const;

private:
    VirtualClock& m_clock;
    std::string m_openFailure;
    std::string m_playFailure;
    bool m_stall = false;
    bool m_open = false;
    bool m_streamDropped = false;
    std::optional<PcmFormat> m_format;
    int m_openCount = 0;
    std::vector<Segment> m_segments;
};

} // namespace platform
