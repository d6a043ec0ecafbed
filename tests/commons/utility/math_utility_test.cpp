/*
 * Checks rounding, powers, clamping, remapping, a damped spring step and the random helpers. The
 * pure functions are tested with plain tables of cases. Tests that draw use a fixture that seeds
 * the engine's global generator and restores the default seed afterwards, and one of them replaces
 * the draws with scripted values to hit exact boundaries.
 */
#include "commons/utility/math_utility.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility::Math {
namespace {

class MathUtilityDraws : public ::testing::Test {
  protected:
    void SetUp() override { eng::Random::Seed(77); }
    void TearDown() override { eng::Random::Seed(eng::Random::kDefaultSeed); }
};

TEST(MathUtilityTest, TruncateFloatRoundsHalvesToEven) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // Despite its name the function rounds to the nearest value, so 2.6 gives 3. Ties go to the
    // even neighbour: 0.125 at 2 decimals is 12.5 hundredths, which becomes 12 and so 0.12.
    // Negative decimals round left of the point: 1234 at -2 is 12.34 hundreds, giving 1200.
    const std::vector<Case> cases = {
        {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f}, {-2.5f, 0, -2.0f},      {0.125f, 2, 0.12f},
        {1.2345f, 2, 1.23f}, {2.6f, 0, 3.0f}, {1234.0f, -2, 1200.0f}, {-0.75f, 1, -0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtility::TruncateFloat(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals << " decimals";
    }
}

TEST(MathUtilityTest, IntPowerMultipliesOrDivides) {
    struct Case {
        float number;
        int power;
        float expected;
    };
    // A negative power divides, so 2^-2 is 1 / 2 / 2 = 0.25, and power 0 gives 1.
    const std::vector<Case> cases = {
        {2.0f, 0, 1.0f}, {2.0f, 3, 8.0f}, {2.0f, -2, 0.25f}, {-3.0f, 3, -27.0f}, {0.5f, -1, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MathUtility::IntPower(c.number, c.power), c.expected) << c.number << "^" << c.power;
    }
}

TEST(MathUtilityTest, ClampLetsTheLowerBoundWinWhenTheBoundsCross) {
    EXPECT_FLOAT_EQ(MathUtility::Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    EXPECT_FLOAT_EQ(MathUtility::Clamp(-1.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtility::Clamp(11.0f, 0.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(MathUtility::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
}

TEST(MathUtilityTest, MaxStartsFromTheFirstElementAndRefusesAnEmptyList) {
    EXPECT_FLOAT_EQ(MathUtility::Max({1.0f, 5.0f, 3.0f}), 5.0f);
    // A maximum that started from 0 would wrongly return 0 for this all-negative list.
    EXPECT_FLOAT_EQ(MathUtility::Max({-3.0f, -1.0f}), -1.0f);
    EXPECT_THROW(MathUtility::Max({}), eng::IndexError);
}

TEST(MathUtilityTest, PercentageAndRemapClampTheirInput) {
    EXPECT_FLOAT_EQ(MathUtility::Percentage01(5.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtility::Percentage01(15.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathUtility::Percentage01(-5.0f, 10.0f), 0.0f);

    EXPECT_FLOAT_EQ(MathUtility::Remap(0.0f, 10.0f, 5.0f, 100.0f, 200.0f), 150.0f);
    // 20 lies past the source range, so the fraction of 2 is clamped to 1 and gives the target's
    // end.
    EXPECT_FLOAT_EQ(MathUtility::Remap(0.0f, 10.0f, 20.0f, 100.0f, 200.0f), 200.0f);
    EXPECT_FLOAT_EQ(MathUtility::Remap(0.0f, 10.0f, -5.0f, 100.0f, 200.0f), 100.0f);
    // The target range may run downwards: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_FLOAT_EQ(MathUtility::Remap(0.0f, 10.0f, 2.5f, 1.0f, 0.0f), 0.75f);
}

TEST(MathUtilityTest, SpringVelocityUsesTheFramesGameTime) {
    testsupport::TestWorld world;
    // One frame of 0.1 seconds must be stepped first, because the spring takes its frame time from
    // the engine and not from an argument.
    world.Step(1, 0.1);
    // (0 - (1 - 0) x 3 x (0.1 x 2)) x (1 - 0.1 x 1)
    const eng::Vec3 velocity = MathUtility::SpringVelocity({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2.0f, 1.0f, 3.0f);
    // The pull is 1 x 3 x 0.2 = 0.6 towards the target, and damping keeps 0.9 of it: -0.6 x 0.9 =
    // -0.54.
    EXPECT_NEAR(velocity.x, -0.54f, 1e-6f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(velocity.z, 0.0f);
}

TEST_F(MathUtilityDraws, RandomIndexSkipsZeroWeightsAndIncludesBothEndsOfTheDraw) {
    struct Case {
        std::vector<float> probabilities;
        float draw;
        int expected;
    };
    // The first non-zero entry whose running sum reaches the draw wins. With {0, 0.5, 0.5}, a draw
    // of 0.5 is met exactly by the sum at index 1, while 0.75 needs the sum of 1 at index 2. The
    // fallback to the last index applies even when that entry is zero.
    const std::vector<Case> cases = {
        // A zero entry would take a draw of 0 if it were summed.
        {{0.0f, 0.5f, 0.5f}, 0.0f, 1},
        {{0.0f, 0.5f, 0.5f}, 0.5f, 1},
        {{0.0f, 0.5f, 0.5f}, 0.75f, 2},
        {{0.5f, 0.5f}, 1.0f, 1},
        // Sums short of the draw fall back to the last index.
        {{0.2f, 0.3f}, 0.9f, 1},
        {{0.2f, 0.3f, 0.0f}, 0.9f, 2},
    };
    for (const Case& c : cases) {
        eng::ScriptedUnitDraws draws({c.draw});
        EXPECT_EQ(MathUtility::RandomIndex(c.probabilities), c.expected) << "draw " << c.draw;
        // Confirms that the pick really consumed the scripted draw.
        EXPECT_EQ(draws.Remaining(), 0u);
    }
    EXPECT_THROW(MathUtility::RandomIndex({}), eng::ArgumentError);
}

TEST_F(MathUtilityDraws, RandomIndexNeverPicksAZeroWeight) {
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NE(MathUtility::RandomIndex({0.0f, 0.5f, 0.5f}), 0);
    }
}

TEST_F(MathUtilityDraws, RandomStepsCoverExactlyTheirGrid) {
    struct Case {
        // A function pointer lets both helpers share one table and one loop.
        float (*draw)(int);
        int mapToOne;
        std::set<float> grid;
    };
    // mapToOne is the number of steps per unit: 4 gives quarters from 0 to 1, and 2 gives halves
    // from -1 to 1. Both ends are included.
    const std::vector<Case> cases = {
        {MathUtility::NextRandomZeroOne, 4, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {MathUtility::NextRandomMinusPlusOne, 2, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        std::set<float> seen;
        for (int i = 0; i < 500; ++i) {
            seen.insert(c.draw(c.mapToOne));
        }
        // Set equality checks both directions, that no value falls off the grid and that none is
        // missed. Exact comparison works because quarters and halves are exact in binary floats.
        EXPECT_EQ(seen, c.grid);
    }
}

TEST_F(MathUtilityDraws, NextRandomLeavesOutTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(MathUtility::NextRandom(3, 6));
        // With one argument the range starts at 0, so a bound of 1 can only give 0.
        seen.insert(MathUtility::NextRandom(1));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 3, 4, 5}));
}

TEST_F(MathUtilityDraws, DrawsReplayWithTheEnginesSeed) {
    std::vector<int> first;
    std::vector<int> second;
    eng::Random::Seed(9);
    for (int i = 0; i < 20; ++i)
        first.push_back(MathUtility::NextRandom(1000));
    eng::Random::Seed(9);
    for (int i = 0; i < 20; ++i)
        second.push_back(MathUtility::NextRandom(1000));
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace quellon::Commons::Utility::Math
