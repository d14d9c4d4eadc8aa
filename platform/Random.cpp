/*
 * Draws uniform integers from one Mersenne Twister shared by the whole process, and seeds it with
 * a given number or with the time of day. Randomize asks the replaceable time source first and
 * falls back to the system clock when that source is empty. Until a seeding call runs, the
 * generator holds the library's fixed default seed, so each run gives the same sequence.
 */
#include "platform/Random.h"

#include <chrono>
#include <limits>
#include <random>
#include <utility>

namespace platform {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

std::function<std::uint32_t()>& TimeSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

std::uint32_t TimeOfDayMs() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(sinceEpoch.count() % (24LL * 60 * 60 * 1000));
}

void SetTimeOfDaySource(std::function<std::uint32_t()> source) { TimeSource() = std::move(source); }

void Randomize() { SetRandSeed(TimeSource() ? TimeSource()() : TimeOfDayMs()); }

void SetRandSeed(std::uint32_t seed) { Generator().seed(seed); }

int Random(int range) {
    if (range <= 0) return 0;
    // Rejection keeps every value equally likely; the draws above the last
    // whole multiple of the range would favour the low values.
    using Word = std::mt19937::result_type;
    const Word span = static_cast<Word>(range);
    // For a range of 10 this is 4294967295 - 5 = 4294967290, so the six words from there up are
    // drawn again.
    const Word limit = std::numeric_limits<std::uint32_t>::max() -
                       std::numeric_limits<std::uint32_t>::max() % span;
    Word draw;
    do {
        draw = Generator()() & 0xFFFFFFFFu;
    } while (draw >= limit);
    return static_cast<int>(draw % span);
}

} // namespace platform
