/*
 * Drives `TMediaPlayer` through opening, positioning and playing, mostly against an output that
 * records the samples and moves a virtual clock instead of making sound. Tests set the positions,
 * call `Play` and then compare the recorded segments, the clock and the player's error, so timings
 * are exact and take no real time. Failures to open raise an exception, while failures to play are
 * recorded in the player. The stop request is shared by the whole process and is cleared around
 * each test. The last two parts use the real output with an ALSA configuration of their own, and
 * check the sound file itself.
 */
#include "platform/sound/MediaPlayer.h"

#include "WaveFiles.h"
#include "platform/sound/SoundOutput.h"
#include "platform/sound/StopRequest.h"
#include "platform/sound/testing/RecordingSoundOutput.h"
#include "platform/sound/testing/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::EMCIDeviceError;
using platform::PcmFormat;
using platform::PlayerError;
using platform::RecordingSoundOutput;
using platform::TimeFormat;
using platform::TMediaPlayer;
using platform::VirtualClock;
using soundtest::TempDir;
using soundtest::WriteWave;

// Not zero, so that a fade or a gap stands out against the untouched samples.
constexpr std::int16_t kLevel = 10000;

// A file of one constant level makes every sample of a segment predictable.
std::vector<std::int16_t> Constant(std::size_t frames, int channels) {
    // Samples of all channels lie interleaved, so a frame takes one entry per channel.
    return std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels), kLevel);
}

class MediaPlayerTest : public ::testing::Test {
protected:
    // A request left standing by another test would keep this one from playing anything.
    void SetUp() override { platform::ClearStopRequest(); }
    void TearDown() override { platform::ClearStopRequest(); }

    // One second at 44.1 kHz, mono.
    std::string WriteSound(int sampleRate = 44100, int channels = 1,
                           const std::string& name = "sound.wav") {
        const auto path = dir.Path() / name;
        // One second needs as many frames as the sample rate; at 8000 Hz with 2 channels that
        // makes 16000 samples.
        WriteWave(path, Constant(static_cast<std::size_t>(sampleRate), channels), sampleRate,
                  channels);
        return path.string();
    }

    void OpenSound(int sampleRate = 44100, int channels = 1) {
        player.SetFileName(WriteSound(sampleRate, channels));
        player.Open();
        // Comes after `Open`, because setting the format with nothing open is recorded as an
        // error.
        player.SetTimeFormat(TimeFormat::Milliseconds);
    }

    void PlaySegment(long startMs, long endMs) {
        // Both positions and the wait hold for a single `Play`, so they are set anew each time.
        // With the wait, `Play` returns at the end of the segment and the clock can be read right
        // after it.
        player.SetStartPos(startMs);
        player.SetEndPos(endMs);
        player.SetWait(true);
        player.Play();
    }

    // Catches the exception by hand because the message is compared too. After a failed open,
    // neither the player nor the output may be left open.
    void ExpectOpenFails(const std::string& fileName, const std::string& message) {
        player.SetFileName(fileName);
        try {
            player.Open();
            ADD_FAILURE() << "Open of " << fileName << " raised nothing";
        } catch (const EMCIDeviceError& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_FALSE(player.IsOpen());
        EXPECT_FALSE(output.IsOpen());
    }

    // The order of the members matters: the output is built on the clock and the player on the
    // output, and they are destroyed in reverse, so none outlives what it was built on.
    TempDir dir;
    VirtualClock clock;
    RecordingSoundOutput output{clock};
    TMediaPlayer player{output};
};

TEST_F(MediaPlayerTest, OpenRaisesForWhatIsNoPlayableSound) {
    const std::string text = (dir.Path() / "sound.wav").string();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the player looks at it.
    std::ofstream(text) << "This is no sound, only text in a file named like one.\n";
    const std::string empty = (dir.Path() / "empty.wav").string();
    std::ofstream{empty};
    const std::string missing = (dir.Path() / "missing.wav").string();

    ExpectOpenFails(missing, "The file \"" + missing + "\" does not exist.");
    // A path is shown with single slashes, however it was written.
    const std::string doubled = dir.Path().string() + "//missing.wav";
    ExpectOpenFails(doubled, "The file \"" + missing + "\" does not exist.");
    ExpectOpenFails(text, "The file \"" + text + "\" is not a playable sound file.");
    ExpectOpenFails(empty, "The file \"" + empty + "\" is not a playable sound file.");
    // A folder exists, so it gets the message for unplayable content and not the one for a missing
    // file.
    ExpectOpenFails(dir.Path().string(),
                    "The file \"" + dir.Path().string() + "\" is not a playable sound file.");
    ExpectOpenFails("", "No sound file has been named.");
    // The file is examined before the device, so none of these names may cost an open of the
    // output.
    EXPECT_EQ(output.OpenCount(), 0);
}

TEST_F(MediaPlayerTest, OpenTakesTheTypeFromTheContentAndKeepsRateAndChannels) {
    // A wave file under another extension, and a path with two slashes.
    const std::string path = WriteSound(8000, 2, "tone.dat");
    const std::string doubled = dir.Path().string() + "//tone.dat";
    player.SetFileName(doubled);
    player.Open();
    EXPECT_TRUE(player.IsOpen());
    // The name is given back as it was set; single slashes are for messages.
    EXPECT_EQ(player.FileName(), doubled);
    // 8000 frames at 8000 Hz are one second, and the length is in milliseconds although no time
    // format has been set.
    EXPECT_EQ(player.Length(), 1000);
    EXPECT_EQ(output.Format(), (PcmFormat{8000, 2}));
    EXPECT_EQ(player.Error(), 0);
}

TEST_F(MediaPlayerTest, OpenRaisesWhenNoOutputDeviceOpens) {
    output.FailOpen("no device here");
    ExpectOpenFails(WriteSound(), "No sound output device could be opened: no device here.");
}

TEST_F(MediaPlayerTest, OpenClosesWhatWasOpenFirst) {
    OpenSound();
    const std::string text = (dir.Path() / "text.wav").string();
    std::ofstream(text) << "text";
    ExpectOpenFails(text, "The file \"" + text + "\" is not a playable sound file.");
    // The sound opened first is gone even though the second open failed, so `Play` raises instead
    // of playing the old one.
    EXPECT_THROW(player.Play(), EMCIDeviceError);
}

TEST_F(MediaPlayerTest, PlayWithNothingOpenRaises) {
    EXPECT_THROW(player.Play(), EMCIDeviceError);
    EXPECT_TRUE(output.Segments().empty());
}

TEST_F(MediaPlayerTest, TimeFormatWithNothingOpenIsRecordedNotRaised) {
    EXPECT_NO_THROW(player.SetTimeFormat(TimeFormat::Milliseconds));
    // Unlike `Play`, this call does not raise with nothing open; the caller has to look at
    // `Error`. Later calls that succeed clear the number and the message together.
    EXPECT_EQ(player.Error(), static_cast<int>(PlayerError::NotOpen));
    EXPECT_FALSE(player.ErrorMessage().empty());

    OpenSound();
    EXPECT_EQ(player.Error(), 0);
    EXPECT_EQ(player.ErrorMessage(), "");
}

// One row of the table: a file of one second in the given format, the segment asked for, and the
// frames and the error that must come of it.
struct SegmentCase {
    int sampleRate;
    int channels;
    long startMs;
    long endMs;
    std::size_t frames; // 0: nothing played
    PlayerError error;
};

void PrintTo(const SegmentCase& c, std::ostream* os) {
    *os << c.sampleRate << " Hz x" << c.channels << ' ' << c.startMs << ".." << c.endMs << " ms";
}

class SegmentTest : public MediaPlayerTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentTest, PlaysExactlyTheFramesAsked) {
    const SegmentCase& c = GetParam();
    OpenSound(c.sampleRate, c.channels);
    PlaySegment(c.startMs, c.endMs);

    EXPECT_EQ(player.Error(), static_cast<int>(c.error));
    // The message is empty exactly when there is no error.
    EXPECT_EQ(player.ErrorMessage().empty(), c.error == PlayerError::None);
    if (c.frames == 0) {
        EXPECT_TRUE(output.Segments().empty());
        // A play of nothing must take no time either. The test returns here, since there is no
        // segment to look at below.
        EXPECT_EQ(clock.Now(), 0.0);
        return;
    }
    ASSERT_EQ(output.Segments().size(), 1u);
    const auto& segment = output.Segments()[0];
    EXPECT_EQ(segment.frames, c.frames);
    EXPECT_EQ(segment.samples.size(), c.frames * static_cast<std::size_t>(c.channels));
    // The clock started at 0 and nothing but the play moved it, so it must stand at the exact
    // length of the segment.
    EXPECT_EQ(clock.Now(), segment.durationMs);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentTest,
    ::testing::Values(SegmentCase{44100, 1, 0, 100, 4410, PlayerError::None},
                      SegmentCase{44100, 1, 0, 390, 17199, PlayerError::None},
                      SegmentCase{44100, 1, 0, 395, 17419, PlayerError::None},
                      SegmentCase{44100, 1, 250, 350, 4410, PlayerError::None},
                      SegmentCase{8000, 2, 0, 100, 800, PlayerError::None},
                      SegmentCase{44100, 1, 0, 0, 0, PlayerError::None},
                      SegmentCase{44100, 1, 100, 100, 0, PlayerError::None},
                      // An end beyond the file's length is its end.
                      SegmentCase{44100, 1, 0, 5000, 44100, PlayerError::None},
                      SegmentCase{44100, 1, 900, 2147483647, 4410, PlayerError::None},
                      SegmentCase{44100, 1, 1500, 2000, 0, PlayerError::None},
                      SegmentCase{44100, 1, 200, 100, 0, PlayerError::BadPosition},
                      SegmentCase{44100, 1, -1, 100, 0, PlayerError::BadPosition},
                      SegmentCase{44100, 1, 0, -100, 0, PlayerError::BadPosition}));

TEST_F(MediaPlayerTest, PositionsAndWaitHoldForTheNextPlayOnly) {
    OpenSound();
    PlaySegment(0, 100);
    player.Play(); // neither start nor end: the whole file
    // An end of 0 is a position like any other and differs from an end that was never set, which
    // means the end of the file.
    player.SetEndPos(0);
    player.Play(); // ends at 0: nothing
    player.SetStartPos(500);
    player.Play(); // from 500 ms to the end

    // Four calls of `Play` but three segments, since the one that ends at 0 leaves none.
    ASSERT_EQ(output.Segments().size(), 3u);
    EXPECT_EQ(output.Segments()[0].frames, 4410u);
    EXPECT_EQ(output.Segments()[1].frames, 44100u);
    EXPECT_EQ(output.Segments()[2].frames, 22050u);
}

TEST_F(MediaPlayerTest, SegmentCutBeforeTheEndFadesOutSegmentToTheEndDoesNot) {
    OpenSound();
    PlaySegment(0, 100);
    PlaySegment(900, 1000);
    ASSERT_EQ(output.Segments().size(), 2u);

    const auto& cut = output.Segments()[0].samples;
    // 5 ms are 220.5 frames, rounded down. The file is mono, so frames and samples count the same.
    constexpr std::size_t kFadeFrames = 220; // 5 ms at 44.1 kHz
    const auto fadeStart = cut.end() - kFadeFrames;
    EXPECT_TRUE(std::all_of(cut.begin(), fadeStart, [](std::int16_t s) { return s == kLevel; }));
    // Sorted by `greater` means never rising; equal neighbours are allowed, as rounding can
    // produce them. Together with the two checks below, the fade must begin at its first frame and
    // reach silence at the last.
    EXPECT_TRUE(std::is_sorted(fadeStart, cut.end(), std::greater<>()));
    EXPECT_LT(*fadeStart, kLevel);
    EXPECT_EQ(cut.back(), 0);

    // This segment ends where the file ends, so its samples must come through unchanged, without a
    // fade.
    const auto& toEnd = output.Segments()[1].samples;
    EXPECT_TRUE(
        std::all_of(toEnd.begin(), toEnd.end(), [](std::int16_t s) { return s == kLevel; }));
}

TEST_F(MediaPlayerTest, FailedPlayIsRecordedAndTheNextPlayClearsIt) {
    OpenSound();
    output.FailPlay("device gone");
    EXPECT_NO_THROW(PlaySegment(0, 100));
    EXPECT_EQ(player.Error(), static_cast<int>(PlayerError::OutputFailed));
    EXPECT_EQ(player.ErrorMessage(), "The sound could not be played: device gone.");

    // An empty text turns the failure off again; until then it would apply to further plays. The
    // one segment at the end shows that the failed play recorded nothing.
    output.FailPlay("");
    PlaySegment(0, 100);
    EXPECT_EQ(player.Error(), 0);
    EXPECT_EQ(output.Segments().size(), 1u);
}

TEST_F(MediaPlayerTest, MorseRhythmOnTheVirtualClock) {
    // A dot, a blank and a dash with both pauses at 100 ms: each character
    // waits 100 ms; the blank waits another 100 ms and plays nothing.
    OpenSound();
    soundtest::PlayAtListenTimings(player, clock, ". -");

    // Traced on the clock: the dot waits until 100 and plays until 200, the blank waits until 300
    // and then 400, the dash waits until 500 and plays 390 ms, until 890.
    ASSERT_EQ(output.Segments().size(), 2u);
    EXPECT_EQ(output.Segments()[0].startMs, 100.0);
    EXPECT_EQ(output.Segments()[0].durationMs, 100.0);
    EXPECT_EQ(output.Segments()[1].startMs, 500.0);
    EXPECT_EQ(output.Segments()[1].durationMs, 390.0);
    EXPECT_EQ(clock.Now(), 890.0);
}

TEST_F(MediaPlayerTest, AStopRequestCutsThePlayAtItsMomentAndThenNothingPlays) {
    OpenSound();
    clock.RequestStopAt(150.0);
    PlaySegment(0, 390); // from 0, stopped at 150 ms
    EXPECT_EQ(clock.Now(), 150.0);
    EXPECT_TRUE(platform::StopRequested());
    // A play cut short by a stop request is no failure.
    EXPECT_EQ(player.Error(), 0);

    // With the request standing, both the play and the sleep return at once, so the clock stays at
    // 150 and the cut play remains the only segment.
    PlaySegment(0, 100);
    clock.Sleep(1000);
    EXPECT_EQ(output.Segments().size(), 1u);
    EXPECT_EQ(clock.Now(), 150.0);

    platform::ClearStopRequest();
    PlaySegment(0, 100);
    EXPECT_EQ(output.Segments().size(), 2u);
    // 150 ms from before and the 100 ms of this play: the refused play and sleep added nothing.
    EXPECT_EQ(clock.Now(), 250.0);
}

TEST_F(MediaPlayerTest, APlayTheDeviceNeverFinishesFailsAtItsDeadlineAndTheNextOpensAfresh) {
    OpenSound();
    output.StallPlays(true);
    PlaySegment(0, 390);
    // The deadline is the length of the segment plus a margin, counted from the start of the play
    // at 0.
    EXPECT_EQ(clock.Now(), 390.0 + static_cast<double>(platform::kPlayMargin.count()));
    EXPECT_EQ(player.Error(), static_cast<int>(PlayerError::OutputFailed));
    EXPECT_EQ(player.ErrorMessage(),
              "The sound could not be played: the sound device did not play the sound in time.");
    EXPECT_EQ(output.OpenCount(), 1);

    // The server answers again: the next play gets a stream of its own.
    output.StallPlays(false);
    PlaySegment(0, 100);
    EXPECT_EQ(player.Error(), 0);
    // `Play` opens the output again by itself after the failure; the test does not call `Open` a
    // second time.
    EXPECT_EQ(output.OpenCount(), 2);
    ASSERT_EQ(output.Segments().size(), 1u);
    EXPECT_EQ(output.Segments()[0].frames, 4410u);
}

TEST_F(MediaPlayerTest, AStopRequestEndsAPlayTheDeviceNeverFinishes) {
    OpenSound();
    output.StallPlays(true);
    // Lies after the 390 ms of the sound but before the deadline, so the request has to end the
    // wait for a device that is overdue.
    clock.RequestStopAt(700.0);
    PlaySegment(0, 390);
    EXPECT_EQ(clock.Now(), 700.0);
    EXPECT_EQ(player.Error(), 0); // the program is ending: nothing to report
    EXPECT_TRUE(output.Segments().empty());
}

// The real output with ALSA's configuration taken from a file of the test's
// own (ALSA_CONFIG_PATH), read afresh at every open.
class AlsaConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearStopRequest();
        const char* previous = std::getenv("ALSA_CONFIG_PATH");
        // Copied into a string, because changing the variable can invalidate the pointer that
        // getenv returned.
        if (previous) m_previous = previous;
        m_config = (m_dir.Path() / "alsa.conf").string();
        setenv("ALSA_CONFIG_PATH", m_config.c_str(), 1);
    }
    void TearDown() override {
        // The optional tells a variable that was unset from one that was empty, so each is put
        // back as it was.
        if (m_previous) {
            setenv("ALSA_CONFIG_PATH", m_previous->c_str(), 1);
        } else {
            unsetenv("ALSA_CONFIG_PATH");
        }
    }
    // Replaces the whole content and closes the file within the statement, so the next open reads
    // the complete text.
    void WriteConfig(const std::string& text) { std::ofstream(m_config) << text; }

    TempDir m_dir;
    std::string m_config;
    std::optional<std::string> m_previous;
};

TEST_F(AlsaConfigTest, NoDeviceIsReportedAsSuchAndADeviceThatCameSinceIsFound) {
    WriteConfig("# no sound device at all\n");
    const std::string sound = (m_dir.Path() / "sound.wav").string();
    WriteWave(sound, Constant(4410, 1), 44100, 1);
    // The same output and player serve both attempts, so a failed open must not be remembered as a
    // lasting lack of devices.
    const auto output = platform::CreateSoundOutput();
    TMediaPlayer player(*output);
    player.SetFileName(sound);
    try {
        player.Open();
        ADD_FAILURE() << "Open raised nothing without a sound device";
    } catch (const EMCIDeviceError& e) {
        EXPECT_STREQ(e.what(), "No sound output device could be opened: no sound device or "
                               "sound server was found.");
    }

    // A device is there now (ALSA's null device, which plays into nothing).
    WriteConfig("pcm.!default { type null }\n");
    // The file name set before the failed open is still in place.
    player.Open();
    player.SetTimeFormat(TimeFormat::Milliseconds);
    player.SetEndPos(20);
    player.Play();
    EXPECT_EQ(player.Error(), 0) << player.ErrorMessage();
}

TEST(SoundFileTest, GeneratedSoundIsALongEnoughCleanTone) {
    const soundtest::Wave wave = soundtest::ReadWave(TIRAVO_SOUND_FILE);
    EXPECT_EQ(wave.sampleRate, 44100);
    EXPECT_EQ(wave.channels, 1);
    // Half a second, more than the 390 ms of a dash. The test ends here if the file is shorter,
    // before samples are read by index.
    ASSERT_GE(wave.samples.size(), 44100u / 2);

    // It rises from silence and stays near -6 dBFS.
    EXPECT_LT(std::abs(wave.samples[0]), 100);
    const auto [low, high] = std::minmax_element(wave.samples.begin(), wave.samples.end());
    // 16384 is half of the 16-bit full scale of 32768, and half the amplitude is about -6 dB.
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
    // 700 Hz: 1400 zero crossings a second.
    int crossings = 0;
    // Looks at the first second at most, so the count is a rate per second. It starts at 1 because
    // each sample is compared with the one before.
    for (std::size_t i = 1; i < 44100 && i < wave.samples.size(); ++i) {
        // Adds 1 when the sign changes; a sample of 0 counts as positive, so passing through it is
        // not counted twice.
        crossings += (wave.samples[i - 1] < 0) != (wave.samples[i] < 0);
    }
    EXPECT_NEAR(crossings, 1400, 2);
}

} // namespace
