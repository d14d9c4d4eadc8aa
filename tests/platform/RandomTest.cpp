/*
 * Checks the range and spread of the random draws, and that a time-of-day source, which TearDown
 * takes out again for the next test, decides the seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { SetTimeOfDaySource({}); }

    static std::vector<int> Draws(int count, int range) {
        std::vector<int> draws;
        for (int i = 0; i < count; ++i) draws.push_back(Random(range));
        return draws;
    }
};

TEST_F(RandomTest, DrawsAreUniformOverTheWholeRange) {
    SetRandSeed(12345);
    std::vector<int> counts(26);
    for (int draw : Draws(26000, 26)) {
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 26);
        ++counts[static_cast<std::size_t>(draw)];
    }
    // Each value expects 1000; 5 standard deviations either side.
    for (int i = 0; i < 26; ++i) {
        EXPECT_GT(counts[static_cast<std::size_t>(i)], 850) << i;
        EXPECT_LT(counts[static_cast<std::size_t>(i)], 1150) << i;
    }
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    EXPECT_EQ(Random(1), 0);
}

TEST_F(RandomTest, RandomizeSeedsFromTheTimeOfDay) {
    SetRandSeed(4711);
    const std::vector<int> seeded = Draws(20, 100);
    // With the time fixed at 4711, Randomize must start the same sequence as SetRandSeed(4711), so
    // the 20 draws match.
    SetTimeOfDaySource([] { return 4711u; });
    Randomize();
    EXPECT_EQ(Draws(20, 100), seeded);

    // With no source set, the value must stay below the milliseconds of a day, 24 * 3600 * 1000 =
    // 86400000.
    SetTimeOfDaySource({});
    const std::uint32_t now = TimeOfDayMs();
    EXPECT_LT(now, 86400000u);
}

} // namespace
