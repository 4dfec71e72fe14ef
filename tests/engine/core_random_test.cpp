// The global generator: reproducible when seeded, and the bounds of each range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Seeds whose first draw is an end of [0, 1] (found once by search; each test checks it still is).
constexpr uint32_t kSeedDrawingOne = 2168589;
constexpr uint32_t kSeedDrawingZero = 7343654;

// Seeds the shared generator before each test, so results do not depend on which tests ran
// earlier.
class CoreRandom : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(12345); }
};

// Mixes the three kinds of draw, 150 numbers in all, so two runs match only if every kind takes
// the same course through the generator. It reseeds first, replacing the fixture's seed.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST_F(CoreRandom, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(7), Draws(7));
    // Zero must work as a seed like any other, and not fall together with 1.
    EXPECT_EQ(Draws(0), Draws(0));
    EXPECT_NE(Draws(7), Draws(8));
    EXPECT_NE(Draws(0), Draws(1));
}

TEST_F(CoreRandom, IntegerRangeExcludesItsTop) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 1}, {0, 2}, {0, 3}, {-3, 2}, {10, 17}, {-7, -4}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int x = Random::Range(c.a, c.b);
            ASSERT_GE(x, c.a) << c.a << ".." << c.b;
            ASSERT_LT(x, c.b) << c.a << ".." << c.b;
            seen.insert(x);
        }
        // All draws lie in [a, b), so b - a different values means none is missing: -3..2 must
        // give five.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.b - c.a))
            << "every value turns up: " << c.a << ".." << c.b;
    }
}

// An empty or reversed integer range is no error. The last pair is the extreme case, where b - a
// does not fit an int.
TEST_F(CoreRandom, IntegerRangeWithTheTopNotAboveTheBottomGivesTheBottom) {
    for (auto [a, b] : {std::pair{5, 5}, std::pair{5, 2}, std::pair{0, -10}, std::pair{INT_MAX, INT_MIN}})
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(a, b), a) << a << ", " << b;
}

// The width here is 2^32 - 1, too large for int, so a signed subtraction would overflow.
TEST_F(CoreRandom, TheWidestIntegerRangeStaysInside) {
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int x = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(x, INT_MAX);
        negative = negative || x < 0;
        positive = positive || x > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(CoreRandom, IntegerDrawsAreEvenlySpread) {
    int counts[6] = {};
    const int n = 60000;
    for (int i = 0; i < n; ++i) counts[Random::Range(0, 6)]++;
    for (int c : counts) {
        // 10000 of each are expected with a standard deviation of about 91, so 600 leaves ample
        // room for chance but catches a real bias.
        EXPECT_GT(c, n / 6 - 600);
        EXPECT_LT(c, n / 6 + 600);
    }
}

TEST_F(CoreRandom, FloatRangeAndValueStayInsideTheirBounds) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float x = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(x, -2.5f);
        ASSERT_LE(x, 4.0f);
    }
    // About 50 of 5000 draws should fall in each outer hundredth.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

// A draw of 1 must give b itself and a draw of 0 must give a, whatever float rounding does in
// between. The pair {2, 1} shows that a reversed float range runs downwards, unlike an integer
// one.
TEST_F(CoreRandom, FloatRangeIncludesBothEndsExactly) {
    Random::InitState(kSeedDrawingOne);
    ASSERT_EQ(Random::value(), 1.0f);
    Random::InitState(kSeedDrawingZero);
    ASSERT_EQ(Random::value(), 0.0f);

    // Pairs where a + (b - a) * 1 rounds past b in float.
    const std::pair<float, float> pairs[] = {
        {-82.9911575f, 65.9206696f}, {-53.796917f, 39.9516754f}, {0.1f, 0.7f}, {-0.7f, -0.1f}, {2.0f, 1.0f}};
    for (auto [a, b] : pairs) {
        // Reseeded for each pair, because only the first draw after seeding is the wanted end.
        Random::InitState(kSeedDrawingOne);
        EXPECT_EQ(Random::Range(a, b), b) << a << ", " << b;
        Random::InitState(kSeedDrawingZero);
        EXPECT_EQ(Random::Range(a, b), a) << a << ", " << b;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Draws for the screen's decoration come from their own stream: the game's sequence after a
// seed is the same whether or not the interface drew in between, and the decoration itself
// repeats with the seed.
TEST(RandomCosmeticTest, CosmeticDrawsLeaveTheGamesSequenceAloneAndRepeatWithTheSeed) {
    Random::InitState(77);
    std::vector<int> plain;
    for (int i = 0; i < 8; ++i) plain.push_back(Random::Range(0, 1000));

    Random::InitState(77);
    std::vector<int> cosmetic, mixed;
    for (int i = 0; i < 8; ++i) {
        cosmetic.push_back(Random::CosmeticRange(0, 13));
        mixed.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(mixed, plain);

    Random::InitState(77);
    std::vector<int> again;
    for (int i = 0; i < 8; ++i) again.push_back(Random::CosmeticRange(0, 13));
    EXPECT_EQ(again, cosmetic);
    for (int v : cosmetic) EXPECT_TRUE(v >= 0 && v < 13) << v;
    EXPECT_NE(std::set<int>(cosmetic.begin(), cosmetic.end()).size(), 1u) << "the stream does vary";
}

}  // namespace
}  // namespace engine
