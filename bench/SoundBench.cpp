// How long a synchronous Play takes beyond the segment it plays, through ALSA's
// default device (PulseAudio where it runs): within a sequence, where the
// stream keeps running, and as the first play after the stream has been idle
// long enough to be stopped. Skips when no output opens.

#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundOutput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// state.range(0): the segment's end in ms, played from 0 as the main window
// plays a dot (100) or a dash (390); 0 plays nothing. state.range(1): the
// silence before each play in ms, 100 as between the sounds of a sequence, or
// longer than the output's idle time, so that every play is a first one.
void BM_PlaySegment(benchmark::State& state) {
    const long segmentMs = static_cast<long>(state.range(0));
    const auto pause = std::chrono::milliseconds(state.range(1));
    const auto output = platform::CreateSoundOutput();
    platform::TMediaPlayer player(*output);
    player.SetFileName(TIRAVO_SOUND_FILE);
    try {
        player.Open();
    } catch (const platform::EMCIDeviceError& e) {
        state.SkipWithError(e.what());
        return;
    }
    player.SetTimeFormat(platform::TimeFormat::Milliseconds);

    std::vector<double> overheads;
    for (auto _ : state) {
        if (segmentMs > 0) {
            // The pause before each character, as in playback.
            std::this_thread::sleep_for(pause);
        }
        player.SetStartPos(0);
        player.SetEndPos(segmentMs);
        player.SetWait(true);
        const auto start = Clock::now();
        player.Play();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        overheads.push_back(elapsed.count() * 1000.0 - static_cast<double>(segmentMs));
        if (player.Error() != 0) {
            state.SkipWithError(player.ErrorMessage().c_str());
            break;
        }
    }
    state.counters["median_overhead_ms"] = Median(overheads);
    state.counters["max_overhead_ms"] =
        overheads.empty() ? 0.0 : *std::max_element(overheads.begin(), overheads.end());
}

constexpr long kWithinSequenceMs = 100;
constexpr long kAfterIdleMs = platform::kIdleStop.count() + 300;

BENCHMARK(BM_PlaySegment)
    ->Args({100, kWithinSequenceMs})
    ->Args({390, kWithinSequenceMs})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySegment)
    ->Args({100, kAfterIdleMs})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySegment)
    ->Args({0, kWithinSequenceMs})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
