/*
 * Plays a whole sound file or a segment of it through an ISoundOutput, reading with libsndfile.
 * Open checks the file, opens the output in the file's format and only then keeps the file, so a
 * non-null m_file means both are ready. Play turns the requested positions into frames, reads them
 * as floats, converts them to 16-bit samples, fades a cut end and hands the buffer to the output.
 * Failures to open, and playing with no file open, are thrown as EMCIDeviceError; other failures
 * in Play are recorded for Error and ErrorMessage.
 */
#include "platform/sound/MediaPlayer.h"

#include "platform/sound/StopRequest.h"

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

// A path as the user is shown it: in quotes, with single slashes.
std::string Quoted(const std::string& fileName) {
    std::string shown;
    // Keeps a slash only if the last character kept is not one: "a//b///c" is shown as "a/b/c".
    for (char c : fileName) {
        if (c != '/' || shown.empty() || shown.back() != '/') shown += c;
    }
    return "\"" + shown + "\"";
}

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
    // A segment shorter than the fade is faded over its whole length. With no frames to fade the
    // loop does not run, so nothing is divided by zero.
    fadeFrames = std::min(fadeFrames, frames);
    const std::size_t first = frames - fadeFrames;
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        // Counting from i + 1 puts the last frame at exactly pi. Over 4 frames the gains are about
        // 0.85, 0.5, 0.15 and 0.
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
    // 0.5 becomes 16384 and -1.0 becomes -32768, but 1.0 gives 32768, one more than the type
    // holds. The clamp brings that to 32767, and louder input clips instead of wrapping round.
    const long scaled = std::lround(static_cast<double>(value) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

} // namespace

// Owns the libsndfile handle, so each way out of Open after sf_open closes it.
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
        // Bounding the milliseconds first keeps the multiplication below from overflowing on a
        // huge position. The 1 makes up for the truncated division: 1000 frames at 44100 Hz give
        // 22 ms, which would reach only frame 970, while 23 ms gives 1014, cut to 1000.
        const sf_count_t lengthMs = info.frames * 1000 / info.samplerate + 1;
        const sf_count_t bounded = std::min<sf_count_t>(ms, lengthMs);
        return std::min<sf_count_t>(bounded * info.samplerate / 1000, info.frames);
    }
};

// Only a reference is kept, and the destructor may still close the output, so the output must
// outlive the player.
TMediaPlayer::TMediaPlayer(ISoundOutput& output) : m_output(output) {}

TMediaPlayer::~TMediaPlayer() { Close(); }

void TMediaPlayer::SetFileName(std::string fileName) { m_fileName = std::move(fileName); }

const std::string& TMediaPlayer::FileName() const { return m_fileName; }

void TMediaPlayer::Open() {
    // The old file goes first, so an Open that fails leaves the player with no file open.
    Close();
    ClearError();
    if (m_fileName.empty()) {
        throw EMCIDeviceError("No sound file has been named.");
    }
    std::error_code ec;
    // With the error_code overload a failing lookup raises no filesystem exception, so the caller
    // sees only EMCIDeviceError here.
    const auto status = std::filesystem::status(m_fileName, ec);
    if (!std::filesystem::exists(status)) {
        throw EMCIDeviceError("The file " + Quoted(m_fileName) + " does not exist.");
    }

    auto file = std::make_unique<File>();
    file->sound = sf_open(m_fileName.c_str(), SFM_READ, &file->info);
    if (file->sound == nullptr) {
        // A directory also fails to open, but it is reported as not playable rather than as
        // unreadable.
        if (sf_error(nullptr) == SF_ERR_SYSTEM && !std::filesystem::is_directory(status)) {
            throw EMCIDeviceError("The file " + Quoted(m_fileName) + " cannot be read.");
        }
        throw EMCIDeviceError("The file " + Quoted(m_fileName) + " is not a playable sound file.");
    }
    // FrameAt and Length divide by the sample rate, and FadeOut by the channel count, so zero must
    // not get past here.
    if (file->info.samplerate <= 0 || file->info.channels <= 0 || file->info.frames < 0) {
        throw EMCIDeviceError("The file " + Quoted(m_fileName) + " is not a playable sound file.");
    }

    try {
        m_output.Open(PcmFormat{file->info.samplerate, file->info.channels});
    } catch (const SoundOutputError& e) {
        throw EMCIDeviceError(
            Sentence(std::string("No sound output device could be opened: ") + e.what()));
    }
    m_file = std::move(file);
    m_timeFormat = TimeFormat::Milliseconds;
}

void TMediaPlayer::SetTimeFormat(TimeFormat format) {
    ClearError();
    if (!m_file) {
        Record(PlayerError::NotOpen, "The time format cannot be set: no sound file is open.");
        return;
    }
    m_timeFormat = format;
}

void TMediaPlayer::SetStartPos(long position) { m_startPos = position; }

void TMediaPlayer::SetEndPos(long position) { m_endPos = position; }

void TMediaPlayer::SetWait(bool wait) { m_wait = wait; }

void TMediaPlayer::Play() {
    ClearError();
    // The positions are copied and then cleared before any check, so they count for one Play only,
    // even if it throws or records an error.
    const std::optional<long> start = m_startPos;
    const std::optional<long> end = m_endPos;
    ClearNextPlay();
    if (!m_file) {
        throw EMCIDeviceError("No sound file is open, so nothing can be played.");
    }
    // A stop that already stands ends Play quietly, with no error recorded.
    if (StopRequested()) return;
    if (start.value_or(0) < 0 || end.value_or(0) < 0) {
        Record(PlayerError::BadPosition, "A position before the start of the sound was asked for.");
        return;
    }

    const sf_count_t total = m_file->info.frames;
    const sf_count_t first = m_file->FrameAt(start.value_or(0));
    // Without an end position the exact frame count is used, so no rounding through milliseconds
    // can cut the tail.
    const sf_count_t last = end ? m_file->FrameAt(*end) : total;
    if (first > last) {
        Record(PlayerError::BadPosition, "The start position lies after the end position.");
        return;
    }
    // An empty segment is no error. It also arises when both positions lie beyond the end, as
    // FrameAt brings both to the last frame.
    if (first == last) {
        return;
    }

    const int channels = m_file->info.channels;
    const auto frames = static_cast<std::size_t>(last - first);
    m_readBuffer.resize(frames * static_cast<std::size_t>(channels));
    // A short read counts as a failure, so a partly filled buffer is never played.
    if (sf_seek(m_file->sound, first, SEEK_SET) != first ||
        sf_readf_float(m_file->sound, m_readBuffer.data(), static_cast<sf_count_t>(frames)) !=
            static_cast<sf_count_t>(frames)) {
        Record(PlayerError::ReadFailed, Sentence("The sound file could not be read: " +
                                                 std::string(sf_strerror(m_file->sound))));
        return;
    }
    m_buffer.resize(m_readBuffer.size());
    std::transform(m_readBuffer.begin(), m_readBuffer.end(), m_buffer.begin(), ToSample);
    // A segment that runs to the end of the file keeps its own ending. Otherwise the fade at 44100
    // Hz covers 44100 * 5 / 1000 = 220 frames.
    if (last < total) {
        FadeOut(m_buffer, channels,
                static_cast<std::size_t>(m_file->info.samplerate * kFadeMs / 1000));
    }

    try {
        m_output.Play(m_buffer);
    } catch (const SoundOutputError& e) {
        Record(PlayerError::OutputFailed,
               Sentence(std::string("The sound could not be played: ") + e.what()));
    }
}

void TMediaPlayer::Close() {
    // The output is closed only together with an open file, so a repeated Close does nothing.
    if (m_file) {
        m_output.Close();
        m_file.reset();
    }
}

bool TMediaPlayer::IsOpen() const { return m_file != nullptr; }

long TMediaPlayer::Length() const {
    if (!m_file) {
        return 0;
    }
    // Whole milliseconds, rounded down: 1000 frames at 44100 Hz count as 22.
    return static_cast<long>(m_file->info.frames * 1000 / m_file->info.samplerate);
}

int TMediaPlayer::Error() const { return static_cast<int>(m_error); }

const std::string& TMediaPlayer::ErrorMessage() const { return m_errorMessage; }

void TMediaPlayer::Record(PlayerError error, std::string message) {
    m_error = error;
    m_errorMessage = std::move(message);
}

void TMediaPlayer::ClearError() {
    m_error = PlayerError::None;
    m_errorMessage.clear();
}

void TMediaPlayer::ClearNextPlay() {
    m_startPos.reset();
    m_endPos.reset();
    m_wait = false;
}

} // namespace platform
