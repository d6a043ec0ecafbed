/*
 * Tests two-dimensional Perlin noise for its range, its value on grid points, smoothness, fixed
 * sample values and its period. The range and smoothness tests share one wide grid of sample
 * points and differ in the check they hand to it.
 */
#include "engine/math/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Sample points covering negative, fractional and far-away coordinates.
template <typename Visit>
void ForEachSample(Visit visit) {
    // Visits 401 x 401 points. In C++ i % 3 keeps the sign of i, so it runs from -2 to 2 and
    // shifts y by up to 2000 either way.
    for (int i = -200; i <= 200; ++i) {
        for (int j = -200; j <= 200; ++j) {
            const auto fi = static_cast<float>(i);
            const auto fj = static_cast<float>(j);
            visit(fi * 0.137f, fj * 0.291f + 1000.0f * static_cast<float>(i % 3));
        }
    }
}

// The extremes start at the opposite ends of the range, so they move only when samples really
// reach low and high. A function stuck at 0.5 would pass the range checks and fail the last two.
TEST(PerlinNoise, StaysInRangeAndActuallyVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    ForEachSample([&](float x, float y) {
        const float n = PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f) << x << ", " << y;
        ASSERT_LE(n, 1.0f) << x << ", " << y;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    });
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
}

TEST(PerlinNoise, IsOneHalfOnGridPoints) {
    for (int x = -5; x <= 5; ++x) {
        for (int y = -5; y <= 5; ++y) {
            EXPECT_FLOAT_EQ(PerlinNoise(static_cast<float>(x), static_cast<float>(y)), 0.5f)
                << x << ", " << y;
        }
    }
}

// A jump at a cell border would show as a large change over a tiny step. The two checks at the end
// straddle x = 3 and x = -1 directly, since the grid samples need not fall next to a border.
TEST(PerlinNoise, IsContinuousAcrossCellEdges) {
    const float step = 1e-3f;
    ForEachSample([&](float x, float y) {
        const float n = PerlinNoise(x, y);
        ASSERT_NEAR(n, PerlinNoise(x + step, y), 0.01f) << x << ", " << y;
        ASSERT_NEAR(n, PerlinNoise(x, y + step), 0.01f) << x << ", " << y;
    });
    EXPECT_NEAR(PerlinNoise(2.9999f, 0.4f), PerlinNoise(3.0001f, 0.4f), 1e-3f);
    EXPECT_NEAR(PerlinNoise(-1.0001f, 0.7f), PerlinNoise(-0.9999f, 0.7f), 1e-3f);
}

// Levels and effects are tuned against these values: a changed table would silently reshape them.
TEST(PerlinNoise, GivesTheSameValuesOnEveryRun) {
    EXPECT_NEAR(PerlinNoise(0.3f, 0.7f), 0.5666038f, 1e-5f);
    EXPECT_NEAR(PerlinNoise(-12.25f, 3.5f), 0.3232422f, 1e-5f);
    EXPECT_NEAR(PerlinNoise(100.9f, -40.1f), 0.5411511f, 1e-5f);
    EXPECT_EQ(PerlinNoise(5.3f, 7.1f), PerlinNoise(5.3f, 7.1f));
}

// The points compared are (3.25, 4.75) and (259.25, -251.25), so the period is tried in both
// directions at once.
TEST(PerlinNoise, RepeatsEvery256Units) {
    EXPECT_NEAR(PerlinNoise(3.25f, 4.75f), PerlinNoise(3.25f + 256.0f, 4.75f - 256.0f), 1e-4f);
}

}  // namespace
}  // namespace eng
