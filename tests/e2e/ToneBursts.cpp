// tone_bursts FILE: prints the stretches of sound in a recorded wave file, one
// line each, "START LENGTH" in milliseconds. Silence on a null sink is exact
// zeros; a gap shorter than 5 ms belongs to the burst around it.

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tone_bursts FILE\n");
        return 2;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(argv[1], SFM_READ, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "tone_bursts: %s\n", sf_strerror(nullptr));
        return 1;
    }
    std::vector<short> frame(static_cast<std::size_t>(info.channels));
    constexpr int kThreshold = 32;
    const long gap = info.samplerate * 5 / 1000;
    long first = -1;
    long last = -1;
    const auto flush = [&] {
        if (first >= 0) {
            std::printf("%.2f %.2f\n", 1000.0 * first / info.samplerate,
                        1000.0 * (last - first + 1) / info.samplerate);
        }
    };
    for (long i = 0; sf_readf_short(file, frame.data(), 1) == 1; ++i) {
        bool loud = false;
        for (short s : frame) loud = loud || std::abs(s) > kThreshold;
        if (!loud) continue;
        if (first < 0 || i - last > gap) {
            flush();
            first = i;
        }
        last = i;
    }
    flush();
    sf_close(file);
    return 0;
}
