// Plays Morse code through the real player, ALSA and a PulseAudio server,
// records the null sink's monitor and finds the tone bursts in the recording.

#include "platform/sound/Clock.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundOutput.h"

#include "WaveFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool SoundServerAnswers() {
    return std::getenv("PULSE_SERVER") != nullptr && std::system("pactl info >/dev/null 2>&1") == 0;
}

// How many streams the server records; -1 when it cannot be asked.
int RecordingStreams() {
    FILE* pipe = popen("pactl list short source-outputs 2>/dev/null", "r");
    if (pipe == nullptr) {
        return -1;
    }
    int lines = 0;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        lines += c == '\n';
    }
    return pclose(pipe) == 0 ? lines : -1;
}

// parecord on the default sink's monitor, writing a mono wave file.
class Recorder {
public:
    explicit Recorder(const std::string& path) {
        const int before = RecordingStreams();
        std::vector<std::string> args = {
            "parecord",     "--latency-msec=10", "--device=@DEFAULT_MONITOR@", "--rate=44100",
            "--channels=1", "--format=s16le",    "--file-format=wav",          path};
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "parecord", nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
            return;
        }
        // Wait until its stream is there, so that nothing played is missed.
        for (int i = 0; i < 100 && RecordingStreams() <= before; ++i) {
            std::this_thread::sleep_for(20ms);
        }
        std::this_thread::sleep_for(100ms);
    }

    ~Recorder() { Stop(); }

    bool Running() const { return m_pid > 0; }

    // Stops the recording and waits until the file is complete.
    bool Stop() {
        if (m_pid <= 0) {
            return false;
        }
        kill(m_pid, SIGINT);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return true;
    }

private:
    pid_t m_pid = -1;
};

struct Burst {
    double startMs;
    double lengthMs;
};

// The stretches of sound: samples above a small level (silence on a null sink
// is exact zeros), a gap shorter than 5 ms belonging to the burst around it.
std::vector<Burst> FindBursts(const soundtest::Wave& wave) {
    constexpr int kThreshold = 32;
    const long gap = wave.sampleRate * 5 / 1000;
    std::vector<Burst> bursts;
    long first = -1;
    long last = -1;
    auto flush = [&] {
        if (first >= 0) {
            bursts.push_back(
                {1000.0 * first / wave.sampleRate, 1000.0 * (last - first + 1) / wave.sampleRate});
        }
    };
    for (long i = 0; i < static_cast<long>(wave.samples.size()); ++i) {
        if (std::abs(wave.samples[static_cast<std::size_t>(i)]) <= kThreshold) {
            continue;
        }
        if (first < 0 || i - last > gap) {
            flush();
            first = i;
        }
        last = i;
    }
    flush();
    return bursts;
}

TEST(SoundServerTest, MorseFieldIsHeardAsBurstsOfTheRightLengths) {
    if (!SoundServerAnswers()) {
        GTEST_SKIP() << "no sound server: PULSE_SERVER is unset or pactl info fails";
    }
    soundtest::TempDir dir;
    const std::string recording = (dir.Path() / "recording.wav").string();

    platform::SystemClock clock;
    platform::AlsaSoundOutput output;
    platform::TMediaPlayer player(output);
    player.SetFileName(TIRAVO_SOUND_FILE);
    player.Open();
    player.SetTimeFormat(platform::TimeFormat::Milliseconds);

    Recorder recorder(recording);
    ASSERT_TRUE(recorder.Running()) << "parecord could not be started";
    // The main window's timings with both pauses at 100 ms, then a tone
    // shorter than the sound server's prebuffer (a dot at a high speed).
    soundtest::PlayAtListenTimings(player, clock, "-. .,",
                                   [&] { EXPECT_EQ(player.Error(), 0) << player.ErrorMessage(); });
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(recorder.Stop());

    const soundtest::Wave wave = soundtest::ReadWave(recording);
    ASSERT_EQ(wave.channels, 1);
    const std::vector<Burst> bursts = FindBursts(wave);
    const std::vector<double> expected = {390, 100, 100, 20};
    ASSERT_EQ(bursts.size(), expected.size()) << "recorded " << wave.samples.size() << " samples";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(bursts[i].lengthMs, expected[i], 2.0)
            << "burst " << i << " at " << bursts[i].startMs << " ms";
    }
}

} // namespace
