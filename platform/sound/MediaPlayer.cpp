#include "platform/sound/MediaPlayer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// A segment cut before the end of the file fades out over this long.
constexpr long kFadeMs = 5;

std::string Quoted(const std::string& fileName) { return "\"" + fileName + "\""; }

std::string Sentence(std::string text) {
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    return text;
}

// Scales a raised-cosine ramp from 1 down to 0 over the last `fadeFrames`
// frames, the very last one silent.
void FadeOut(std::vector<std::int16_t>& samples, int channels, std::size_t fadeFrames) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    fadeFrames = std::min(fadeFrames, frames);
    const std::size_t first = frames - fadeFrames;
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const double phase =
            std::numbers::pi * static_cast<double>(i + 1) / static_cast<double>(fadeFrames);
        const double gain = 0.5 * (1.0 + std::cos(phase));
        for (int c = 0; c < channels; ++c) {
            auto& sample = samples[(first + i) * static_cast<std::size_t>(channels) +
                                   static_cast<std::size_t>(c)];
            sample = static_cast<std::int16_t>(std::lround(sample * gain));
        }
    }
}

std::int16_t ToSample(float value) {
    const long scaled = std::lround(static_cast<double>(value) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

} // namespace

struct TMediaPlayer::File {
    SNDFILE* sound = nullptr;
    SF_INFO info{};

    ~File() {
        if (sound != nullptr) {
            sf_close(sound);
        }
    }

    // The frame at `ms` milliseconds, not beyond the end of the file.
    sf_count_t FrameAt(long ms) const {
        const sf_count_t lengthMs = info.frames * 1000 / info.samplerate + 1;
        const sf_count_t bounded = std::min<sf_count_t>(ms, lengthMs);
        return std::min<sf_count_t>(bounded * info.samplerate / 1000, info.frames);
    }
};

TMediaPlayer::TMediaPlayer(ISoundOutput& output) : output_(output) {}

TMediaPlayer::~TMediaPlayer() { Close(); }

void TMediaPlayer::SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

const std::string& TMediaPlayer::FileName() const { return fileName_; }

void TMediaPlayer::Open() {
    Close();
    ClearError();
    if (fileName_.empty()) {
        throw EMCIDeviceError("No sound file has been named.");
    }
    std::error_code ec;
    const auto status = std::filesystem::status(fileName_, ec);
    if (!std::filesystem::exists(status)) {
        throw EMCIDeviceError("The file " + Quoted(fileName_) + " does not exist.");
    }

    auto file = std::make_unique<File>();
    file->sound = sf_open(fileName_.c_str(), SFM_READ, &file->info);
    if (file->sound == nullptr) {
        if (sf_error(nullptr) == SF_ERR_SYSTEM && !std::filesystem::is_directory(status)) {
            throw EMCIDeviceError("The file " + Quoted(fileName_) + " cannot be read.");
        }
        throw EMCIDeviceError("The file " + Quoted(fileName_) + " is not a playable sound file.");
    }
    if (file->info.samplerate <= 0 || file->info.channels <= 0 || file->info.frames < 0) {
        throw EMCIDeviceError("The file " + Quoted(fileName_) + " is not a playable sound file.");
    }

    try {
        output_.Open(PcmFormat{file->info.samplerate, file->info.channels});
    } catch (const SoundOutputError& e) {
        throw EMCIDeviceError(
            Sentence(std::string("No sound output device could be opened: ") + e.what()));
    }
    file_ = std::move(file);
    timeFormat_ = TimeFormat::Milliseconds;
}

void TMediaPlayer::SetTimeFormat(TimeFormat format) {
    ClearError();
    if (!file_) {
        Record(PlayerError::NotOpen, "The time format cannot be set: no sound file is open.");
        return;
    }
    timeFormat_ = format;
}

void TMediaPlayer::SetStartPos(long position) { startPos_ = position; }

void TMediaPlayer::SetEndPos(long position) { endPos_ = position; }

void TMediaPlayer::SetWait(bool wait) { wait_ = wait; }

void TMediaPlayer::Play() {
    ClearError();
    const std::optional<long> start = startPos_;
    const std::optional<long> end = endPos_;
    ClearNextPlay();
    if (!file_) {
        throw EMCIDeviceError("No sound file is open, so nothing can be played.");
    }
    if (start.value_or(0) < 0 || end.value_or(0) < 0) {
        Record(PlayerError::BadPosition, "A position before the start of the sound was asked for.");
        return;
    }

    const sf_count_t total = file_->info.frames;
    const sf_count_t first = file_->FrameAt(start.value_or(0));
    const sf_count_t last = end ? file_->FrameAt(*end) : total;
    if (first > last) {
        Record(PlayerError::BadPosition, "The start position lies after the end position.");
        return;
    }
    if (first == last) {
        return;
    }

    const int channels = file_->info.channels;
    const auto frames = static_cast<std::size_t>(last - first);
    readBuffer_.resize(frames * static_cast<std::size_t>(channels));
    if (sf_seek(file_->sound, first, SEEK_SET) != first ||
        sf_readf_float(file_->sound, readBuffer_.data(), static_cast<sf_count_t>(frames)) !=
            static_cast<sf_count_t>(frames)) {
        Record(PlayerError::ReadFailed, Sentence("The sound file could not be read: " +
                                                 std::string(sf_strerror(file_->sound))));
        return;
    }
    buffer_.resize(readBuffer_.size());
    std::transform(readBuffer_.begin(), readBuffer_.end(), buffer_.begin(), ToSample);
    if (last < total) {
        FadeOut(buffer_, channels,
                static_cast<std::size_t>(file_->info.samplerate * kFadeMs / 1000));
    }

    try {
        output_.Play(buffer_);
    } catch (const SoundOutputError& e) {
        Record(PlayerError::OutputFailed,
               Sentence(std::string("The sound could not be played: ") + e.what()));
    }
}

void TMediaPlayer::Close() {
    if (file_) {
        output_.Close();
        file_.reset();
    }
}

bool TMediaPlayer::IsOpen() const { return file_ != nullptr; }

long TMediaPlayer::Length() const {
    if (!file_) {
        return 0;
    }
    return static_cast<long>(file_->info.frames * 1000 / file_->info.samplerate);
}

int TMediaPlayer::Error() const { return static_cast<int>(error_); }

const std::string& TMediaPlayer::ErrorMessage() const { return errorMessage_; }

void TMediaPlayer::Record(PlayerError error, std::string message) {
    error_ = error;
    errorMessage_ = std::move(message);
}

void TMediaPlayer::ClearError() {
    error_ = PlayerError::None;
    errorMessage_.clear();
}

void TMediaPlayer::ClearNextPlay() {
    startPos_.reset();
    endPos_.reset();
    wait_ = false;
}

} // namespace platform
