// The seeded generator: repeatability, known values, and the bounds of every draw.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace Vedevuz {
namespace {

std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(random.Value());
        out.push_back(random.Range(-5.0f, 5.0f));
        out.push_back(static_cast<float>(random.Range(0, 1000)));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesSameSequenceAndSeedRestarts) {
    Random a(77);
    Random b(77);
    Random c(78);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(77);
    EXPECT_EQ(first, Draws(a));
}

// Values of xoshiro256** seeded by splitmix64, computed by an independent implementation: a
// recorded run replays only if every platform draws exactly these.
TEST(RandomTest, KnownSequenceForSeed) {
    Random random(12345);
    EXPECT_EQ(random.Value(), 0.7438081502914429f);
    EXPECT_EQ(random.Value(), 0.13004553318023682f);
    EXPECT_EQ(random.Value(), 0.9633344411849976f);
    const std::vector<int> expected{48, 555, 10, 159, 295};
    for (int value : expected) EXPECT_EQ(random.Range(0, 1000), value);
    EXPECT_EQ(random.Range(-50, 50), -12);
}

TEST(RandomTest, EmptyOrReversedRangesGiveTheLowerBound) {
    Random random(1);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(7, 2), 7);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(4.0f, -1.0f), 4.0f);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(random.Range(-9, -8), -9);
}

TEST(RandomTest, FloatRangeIsClosedAtBothEndsAndValueIsHalfOpen) {
    // Seeds whose first raw draw is all ones and all zeros: the range gives its very ends, while
    // Value() stays below 1 for the same draw.
    EXPECT_EQ(Random(8280086).Range(0.0f, 1.0f), 1.0f);
    EXPECT_LT(Random(8280086).Value(), 1.0f);
    EXPECT_EQ(Random(15115159).Range(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Random(15115159).Value(), 0.0f);
}

TEST(RandomTest, FloatRangeStaysInsideItsBounds) {
    // Between two neighbouring floats every draw rounds to one of the ends.
    Random random(5);
    const float low = 1.0f;
    const float high = 1.00000012f; // the next float after 1
    int lows = 0;
    int highs = 0;
    for (int i = 0; i < 200; ++i) {
        const float v = random.Range(low, high);
        ASSERT_TRUE(v == low || v == high) << v;
        (v == low ? lows : highs)++;
    }
    EXPECT_GT(lows, 0);
    EXPECT_GT(highs, 0);

    for (int i = 0; i < 10000; ++i) {
        const float v = random.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(RandomTest, IntRangeCoversEveryValueEvenlyAndExcludesTheUpperBound) {
    Random random(9);
    std::map<int, int> counts;
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) counts[random.Range(-3, 4)]++;
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (const auto& [value, count] : counts) {
        EXPECT_GT(count, draws / 7 * 9 / 10) << value;
        EXPECT_LT(count, draws / 7 * 11 / 10) << value;
    }
}

TEST(RandomTest, IntRangeOverTheWholeIntSpanStaysInBounds) {
    Random random(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, ValueIsInHalfOpenUnitRange) {
    Random random(11);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += static_cast<double>(v);
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.02);
}

} // namespace
} // namespace Vedevuz
