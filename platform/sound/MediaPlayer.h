#pragma once

#include "platform/sound/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

/// Raised by `TMediaPlayer::Open` (and by `Play` with nothing open); the
/// message is a complete sentence ending in a period, fit for an error box.
class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The unit of the player's positions. Milliseconds from the start of the file
/// is the only one.
enum class TimeFormat { Milliseconds };

/// The codes `TMediaPlayer::Error` reports for the last operation.
enum class PlayerError : int {
    None = 0,
    NotOpen = 1,      ///< the operation needs an open file
    BadPosition = 2,  ///< a negative position, or the start after the end
    OutputFailed = 3, ///< the sound device failed while playing
    ReadFailed = 4,   ///< the file could not be read while playing
};

/// Plays segments of a sound file through a sound output, synchronously.
///
/// `Open` reads the file named by `FileName` (its type is taken from its
/// content, whatever its extension) and opens the output in the file's format;
/// `Play` then plays the part between `StartPos` and `EndPos`. The file and the
/// output stay open until the next `Open`, `Close` or the destructor.
///
/// Failures of `Open` raise `EMCIDeviceError`. `SetTimeFormat` and `Play`
/// record their failures instead (`Error`, `ErrorMessage`), except that `Play`
/// with no file open raises. Every call clears the error of the one before.
///
/// There is no playing in the background: `Play` returns after its segment
/// has been heard whether or not `Wait` is set.
class TMediaPlayer {
public:
    /// The player plays through `output`, which must outlive it.
    explicit TMediaPlayer(ISoundOutput& output);
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    /// The file that the next `Open` opens.
    void SetFileName(std::string fileName);
    const std::string& FileName() const;

    /// Closes what the player holds, then opens `FileName` and the sound
    /// output in the file's sample rate and channels. Raises `EMCIDeviceError`
    /// when the file is missing or no playable sound, or when no output device
    /// can be opened; the player is then closed. Messages show the file's path
    /// with single slashes.
    void Open();

    /// Sets the unit of the positions. Records `NotOpen` when nothing is open.
    void SetTimeFormat(TimeFormat format);

    /// Start and end of the next `Play`, in the time format (milliseconds).
    /// Each holds for the next `Play` only; without one, `Play` starts at the
    /// beginning of the file or ends at its end. An end beyond the file's
    /// length means its end.
    void SetStartPos(long position);
    void SetEndPos(long position);

    /// Whether the next `Play` waits for the end of its segment; it always
    /// does (see the class comment), so this only records the caller's wish.
    void SetWait(bool wait);

    /// Plays from the start to the end position and returns when the segment
    /// has been heard; an empty segment plays nothing and returns at once, and
    /// so does any segment while a stop is requested (`StopRequest.h`). A
    /// segment that ends before the file does fades out over its last 5 ms, so
    /// that the cut makes no click; it keeps its length. Failures are recorded.
    /// Raises `EMCIDeviceError` when no file is open.
    void Play();

    /// Closes the file and the output; does nothing when nothing is open.
    void Close();

    /// Whether a file is open.
    bool IsOpen() const;
    /// The open file's length in milliseconds; 0 when nothing is open.
    long Length() const;

    /// The code of the last operation's failure (`PlayerError`), 0 for none.
    int Error() const;
    /// The text of the last operation's failure, empty for none.
    const std::string& ErrorMessage() const;

private:
    struct File;

    void Record(PlayerError error, std::string message);
    void ClearError();
    void ClearNextPlay();

    ISoundOutput& m_output;
    std::string m_fileName;
    std::unique_ptr<File> m_file;
    TimeFormat m_timeFormat = TimeFormat::Milliseconds;
    std::optional<long> m_startPos;
    std::optional<long> m_endPos;
    bool m_wait = false;
    std::vector<float> m_readBuffer;
    std::vector<std::int16_t> m_buffer;
    PlayerError m_error = PlayerError::None;
    std::string m_errorMessage;
};

} // namespace platform
