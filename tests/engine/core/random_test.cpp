/*
 * Checks the seeded generator behind the unit, float-range, integer-range and raw draws, and the
 * script that can replace closed unit draws. The draws share one process-wide sequence, so a test
 * reseeds to replay it and the fixture restores the default seed afterwards. The interval rules
 * differ by kind: Value01 excludes 1, Value01Closed includes it, float ranges are checked with
 * both ends allowed, and integer ranges exclude the upper end.
 */
#include "engine/core/random.h"

#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {
namespace {

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::Seed(1234); }
    void TearDown() override { Random::Seed(Random::kDefaultSeed); }
};

// Reseeds before drawing, so the result does not depend on earlier draws or on which of two calls
// in one assertion runs first.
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
    // Covers ends in order, reversed, close together, equal and far apart.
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
        // The standard deviation around 1000 is about 29, so 700 lies far outside chance
        // variation.
        EXPECT_GT(count, 700);  // each of the seven is near 1000
    }
}

TEST_F(RandomTest, IntRangeReturnsTheLowEndWhenEmpty) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed ends count as empty and give the first argument, whereas the float overload accepts
    // them either way round.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);
}

TEST_F(RandomTest, IntRangeHandlesTheWidestSpan) {
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1 values, more than an int can hold, so subtracting the ends as int
        // would overflow.
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

// Both ends of the closed draw come out of the generator itself: find the draw whose top 24 bits are all
// zeros or all ones, replay up to it, and read it as a unit value.
TEST_F(RandomTest, ClosedUnitDrawReachesBothEnds) {
    struct Case {
        std::uint64_t top24;
        float expected;
    };
    // The search leaves before counting the draw that matches: if the third draw matches, before
    // is 2, and two replayed draws leave the third for Value01Closed.
    for (const Case c : {Case{0, 0.0f}, Case{0xffffff, 1.0f}}) {
        Random::Seed(5);
        std::uint64_t before = 0;
        // Expected within 2^24 draws; bounded well beyond that.
        while ((Random::NextU64() >> 40) != c.top24 && before < (1ull << 28))
            ++before;
        Random::Seed(5);
        for (std::uint64_t i = 0; i < before; ++i)
            Random::NextU64();
        EXPECT_EQ(Random::Value01Closed(), c.expected);
    }
}

struct Draws4 {
    float unit;
    float range;
    int integer;
    std::uint64_t raw;
    friend bool operator==(const Draws4&, const Draws4&) = default;
};

Draws4 DrawEachKind() {
    // Named locals fix the order of the four draws, on which the comparison with the seeded
    // sequence depends.
    const float unit = Random::Value01Closed();
    const float range = Random::Range(4.0f, 6.0f);
    const int integer = Random::Range(0, 10000);
    return {unit, range, integer, Random::NextU64()};
}

TEST_F(RandomTest, ScriptedUnitDrawsComeFirstAndLeaveTheSeededSequenceAlone) {
    Random::Seed(77);
    const Draws4 unscripted = DrawEachKind();

    Random::Seed(77);
    {
        ScriptedUnitDraws script({1.0f, 0.0f});
        EXPECT_EQ(Random::Value01Closed(), 1.0f);
        EXPECT_EQ(Random::Value01Closed(), 0.0f);
        EXPECT_EQ(script.Remaining(), 0u);
        // Used up: the generator carries on from where the seed left it.
        EXPECT_EQ(DrawEachKind(), unscripted);
    }
    Random::Seed(77);
    // A new baseline: without a unit draw in front, these two take earlier places in the sequence
    // than they do in DrawEachKind.
    const float range = Random::Range(4.0f, 6.0f);
    const int integer = Random::Range(0, 10000);
    Random::Seed(77);
    {
        // Only the unit draw is scripted; range draws keep their seeded values meanwhile.
        ScriptedUnitDraws script({1.0f});
        EXPECT_EQ(Random::Range(4.0f, 6.0f), range);
        EXPECT_EQ(Random::Range(0, 10000), integer);
        EXPECT_EQ(Random::Value01Closed(), 1.0f);
    }
}

TEST_F(RandomTest, ScriptedUnitDrawsRefuseValuesOutsideTheUnitIntervalAndASecondScript) {
    for (const float bad : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
        // The bad value sits second, so checking just the first entry would not be enough. NaN
        // fails every ordered comparison and has to be refused too.
        EXPECT_THROW(ScriptedUnitDraws({0.5f, bad}), ArgumentOutOfRangeError) << bad;
    }
    // Succeeds because the refused scripts above left nothing installed; the refused second script
    // then leaves this 0.5 in place.
    ScriptedUnitDraws first({0.5f});
    EXPECT_THROW(ScriptedUnitDraws({0.25f}), InvalidOperationError);
    EXPECT_EQ(Random::Value01Closed(), 0.5f);
}

}  // namespace
}  // namespace eng
