#include "platform/sound/testing/RecordingSoundOutput.h"

#include <utility>

namespace platform {

RecordingSoundOutput::RecordingSoundOutput(VirtualClock& clock) : clock_(clock) {}

void RecordingSoundOutput::Open(const PcmFormat& format) {
    Close();
    if (!openFailure_.empty()) {
        throw SoundOutputError(openFailure_);
    }
    open_ = true;
    format_ = format;
    ++openCount_;
}

void RecordingSoundOutput::Play(std::span<const std::int16_t> samples) {
    if (!open_) {
        throw SoundOutputError("no sound output is open");
    }
    if (!playFailure_.empty()) {
        throw SoundOutputError(playFailure_);
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(format_->channels);
    const double durationMs = 1000.0 * static_cast<double>(frames) / format_->sampleRate;
    segments_.push_back(
        Segment{clock_.Now(), frames, durationMs, {samples.begin(), samples.end()}});
    clock_.Advance(durationMs);
}

void RecordingSoundOutput::Close() noexcept { open_ = false; }

void RecordingSoundOutput::FailOpen(std::string reason) { openFailure_ = std::move(reason); }

void RecordingSoundOutput::FailPlay(std::string reason) { playFailure_ = std::move(reason); }

bool RecordingSoundOutput::IsOpen() const { return open_; }

std::optional<PcmFormat> RecordingSoundOutput::Format() const { return format_; }

int RecordingSoundOutput::OpenCount() const { return openCount_; }

const std::vector<RecordingSoundOutput::Segment>& RecordingSoundOutput::Segments() const {
    return segments_;
}

} // namespace platform
