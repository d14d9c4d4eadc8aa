#include "engine/MorseCode.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kKiB = std::size_t{1} << 10;
constexpr std::size_t kMiB = std::size_t{1} << 20;

// Deterministic text of letters in both cases, digits and blanks: about one
// character in six is a blank, so words come out a few letters long.
std::string MakeText(std::size_t size) {
    constexpr std::string_view kSymbols =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    std::string text(size, ' ');
    for (char& c : text) {
        // xorshift64: cheap, and the same sequence on every machine.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::uint64_t r = state >> 32;
        if (r % 6 != 0) c = kSymbols[(r / 6) % kSymbols.size()];
    }
    return text;
}

// The inputs are built once per size and separator and shared by the runs.
const std::string& Text(std::size_t size) {
    static std::map<std::size_t, std::string> cache;
    auto it = cache.find(size);
    if (it == cache.end()) it = cache.emplace(size, MakeText(size)).first;
    return it->second;
}

const std::string& Morse(std::size_t size, char separator) {
    static std::map<std::pair<std::size_t, char>, std::string> cache;
    const auto key = std::make_pair(size, separator);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, engine::TextToMorse(Text(size), false, separator)).first;
    }
    return it->second;
}

// Throughput in bytes of text.
void BM_TextToMorse(benchmark::State& state, char separator) {
    const std::string& text = Text(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string morse = engine::TextToMorse(text, false, separator);
        benchmark::DoNotOptimize(morse.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Throughput in bytes of Morse input, the code of a text of the given size.
void BM_MorseToText(benchmark::State& state, char separator) {
    const std::string& morse = Morse(static_cast<std::size_t>(state.range(0)), separator);
    for (auto _ : state) {
        std::string text = engine::MorseToText(morse, false, separator);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(morse.size()));
    state.counters["morse_bytes"] = static_cast<double>(morse.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(static_cast<std::int64_t>(kKiB))
        ->Arg(static_cast<std::int64_t>(kMiB))
        ->Arg(static_cast<std::int64_t>(16 * kMiB))
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK_CAPTURE(BM_TextToMorse, slash, '/')->Apply(Sizes);
BENCHMARK_CAPTURE(BM_TextToMorse, blank, ' ')->Apply(Sizes);
BENCHMARK_CAPTURE(BM_MorseToText, slash, '/')->Apply(Sizes);
BENCHMARK_CAPTURE(BM_MorseToText, blank, ' ')->Apply(Sizes);
