/*
 * Stands in for a sound device on a virtual clock: a play becomes a recorded segment and a jump of
 * the clock by the block's length. The failure and stall switches stay in force until they are
 * changed, and a play checks them only after the open state and the stop request. A stalled play
 * marks the stream as dropped, which the next play that gets past those checks counts as a new
 * opening.
 */
#include "platform/sound/testing/RecordingSoundOutput.h"

#include "platform/sound/StopRequest.h"

#include <utility>

namespace platform {

RecordingSoundOutput::RecordingSoundOutput(VirtualClock& clock) : m_clock(clock) {}

void RecordingSoundOutput::Open(const PcmFormat& format) {
    // A failed open thus leaves nothing open, while the format and count of the last successful
    // one remain.
    Close();
    if (!m_openFailure.empty()) {
        throw SoundOutputError(m_openFailure);
    }
    m_open = true;
    m_streamDropped = false;
    m_format = format;
    ++m_openCount;
}

void RecordingSoundOutput::Play(std::span<const std::int16_t> samples) {
    if (!m_open) {
        throw SoundOutputError("no sound output is open");
    }
    if (StopRequested()) return;
    if (!m_playFailure.empty()) {
        throw SoundOutputError(m_playFailure);
    }
    // Six samples in stereo are 3 frames. The format is set here, because only a successful Open
    // sets m_open.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(m_format->channels);
    if (frames == 0) return;
    if (m_streamDropped) {
        m_streamDropped = false;
        ++m_openCount;
    }
    const double durationMs = 1000.0 * static_cast<double>(frames) / m_format->sampleRate;
    if (m_stall) {
        // With the 2000 ms margin, a stalled block of 500 ms moves the clock by 2500 ms before it
        // fails.
        if (!m_clock.Advance(durationMs + static_cast<double>(kPlayMargin.count()))) {
            m_streamDropped = true; // given up at the stop request
            return;
        }
        m_streamDropped = true;
        throw SoundOutputError("the sound device did not play the sound in time");
    }
    // Recorded before the clock moves, so that the start time is right and a block cut short by a
    // stop is kept with its full length.
    m_segments.push_back(
        Segment{m_clock.Now(), frames, durationMs, {samples.begin(), samples.end()}});
    m_clock.Advance(durationMs);
}

void RecordingSoundOutput::Close() noexcept { m_open = false; }

void RecordingSoundOutput::FailOpen(std::string reason) { m_openFailure = std::move(reason); }

void RecordingSoundOutput::FailPlay(std::string reason) { m_playFailure = std::move(reason); }

void RecordingSoundOutput::StallPlays(bool stall) { m_stall = stall; }

bool RecordingSoundOutput::IsOpen() const { return m_open; }

std::optional<PcmFormat> RecordingSoundOutput::Format() const { return m_format; }

int RecordingSoundOutput::OpenCount() const { return m_openCount; }

const std::vector<RecordingSoundOutput::Segment>& RecordingSoundOutput::Segments() const {
    return m_segments;
}

} // namespace platform
