#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace eng {
namespace {

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::Seed(1234); }
    void TearDown() override { Random::Seed(Random::kDefaultSeed); }
};

std::vector<std::uint64_t> Draws(std::uint64_t seed, int count) {
    Random::Seed(seed);
    std::vector<std::uint64_t> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::NextU64());
    }
    return draws;
}

TEST_F(RandomTest, SameSeedReplaysTheSameSequence) {
    EXPECT_EQ(Draws(42, 64), Draws(42, 64));
    EXPECT_NE(Draws(42, 64), Draws(43, 64));
}

TEST_F(RandomTest, SequenceIsFixedAcrossBuilds) {
    // Saved replays depend on these exact values; a change to the generator must show up here.
    Random::Seed(0);
    EXPECT_EQ(Random::NextU64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(Random::NextU64(), 0xbf6e1f784956452aull);
}

TEST_F(RandomTest, UnitValuesStayInTheirIntervals) {
    for (int i = 0; i < 100000; ++i) {
        const double open = Random::Value01();
        ASSERT_GE(open, 0.0);
        ASSERT_LT(open, 1.0);
        const float closed = Random::Value01Closed();
        ASSERT_GE(closed, 0.0f);
        ASSERT_LE(closed, 1.0f);
    }
}

TEST_F(RandomTest, FloatRangeStaysInsideItsEndsEitherWayRound) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{-2.0f, 3.0f}, {3.0f, -2.0f}, {0.1f, 0.2f}, {5.0f, 5.0f}, {-1e6f, 1e6f}};
    for (const Case& c : cases) {
        const float low = c.a < c.b ? c.a : c.b;
        const float high = c.a < c.b ? c.b : c.a;
        for (int i = 0; i < 20000; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

TEST_F(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
    std::vector<int> hits(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        ++hits[value + 3];
    }
    for (int count : hits) {
        EXPECT_GT(count, 700);  // each of the seven is near 1000
    }
}

TEST_F(RandomTest, IntRangeReturnsTheLowEndWhenEmpty) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST_F(RandomTest, IntRangeHandlesTheWidestSpan) {
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

}  // namespace
}  // namespace eng
