/*
 * Runs shake and punch tweens frame by frame and checks their bounds, their randomness and where
 * they end. ShakePath seeds the shared random generator, shakes a new object and returns its
 * position after each frame, so tests can compare whole paths. The punch test keeps the highest
 * and lowest scale seen instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/object/world.h"
#include "engine/tweens/transform_tweens.h"
#include "support/test_world.h"

namespace {

namespace tween = eng::tween;
using testsupport::TestWorld;

class PunchShakeTest : public ::testing::Test {
  public:
    // The generator is shared across tests, so the default seed is put back for those that run
    // afterwards.
    void TearDown() override { eng::Random::Seed(eng::Random::kDefaultSeed); }

    // The local positions a shake passes through, frame by frame, from a given seed.
    std::vector<eng::Vec3> ShakePath(std::uint64_t seed, bool snapping = false) {
        eng::Random::Seed(seed);
        eng::Transform& transform = eng::CreateObject("Shaken").GetTransform();
        transform.SetLocalPosition(kStart);
        tween::ShakePosition(transform, 0.5f, {10, 10, 1}, 30, 90.0f, snapping, true);
        std::vector<eng::Vec3> path;
        // At 1/60 s a frame the 0.5 s shake takes 30 frames; the 31st makes sure the last position
        // is the settled one.
        for (int i = 0; i < 31; ++i) {
            world.Step();
            path.push_back(transform.LocalPosition());
        }
        return path;
    }

    static constexpr eng::Vec3 kStart{5, -3, 2};
    TestWorld world;
};

TEST_F(PunchShakeTest, ShakeReplaysFromTheSameSeedAndDiffersFromAnother) {
    const std::vector<eng::Vec3> first = ShakePath(7);
    EXPECT_EQ(ShakePath(7), first);
    EXPECT_NE(ShakePath(8), first);
}

TEST_F(PunchShakeTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    for (const bool snapping : {false, true}) {
        SCOPED_TRACE(snapping ? "snapping" : "smooth");
        const std::vector<eng::Vec3> path = ShakePath(11, snapping);
        bool moved = false;
        for (const eng::Vec3& at : path) {
            // Whole units when snapping; rounding may add half a unit.
            const float slack = snapping ? 0.5f : 1e-4f;
            EXPECT_LE(std::abs(at.x - kStart.x), 10.0f + slack);
            EXPECT_LE(std::abs(at.y - kStart.y), 10.0f + slack);
            EXPECT_LE(std::abs(at.z - kStart.z), 1.0f + slack);
            if (snapping) {
                EXPECT_EQ(at.x, std::round(at.x));
            }
            moved = moved || at != kStart;
        }
        // Without this, a shake that never left its start would pass the bounds above.
        EXPECT_TRUE(moved);
        EXPECT_EQ(path.back(), kStart);
    }
}

TEST_F(PunchShakeTest, PunchSwingsAroundTheStartAndSettlesOnIt) {
    struct Case {
        float elasticity;
        float lowestAllowed;  // x scale; the start is 1 and the punch +0.5
    };
    // Elasticity 0 forbids any swing below the start of 1. Elasticity 1 allows the full punch the
    // other way, down to 1 - 0.5 = 0.5.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("elasticity " + std::to_string(c.elasticity));
        eng::Transform& transform = eng::CreateObject("Punched").GetTransform();
        tween::PunchScale(transform, {0.5f, 0.5f, 0.5f}, 1.0f, 3, c.elasticity);
        float highest = 1.0f;
        float lowest = 1.0f;
        // Seventy frames are about 1.17 s, so the 1 s punch is over before the final check for
        // exactly 1.
        for (int i = 0; i < 70; ++i) {
            world.Step();
            highest = std::max(highest, transform.LocalScale().x);
            lowest = std::min(lowest, transform.LocalScale().x);
        }
        EXPECT_GT(highest, 1.2f);
        EXPECT_LE(highest, 1.5f);
        EXPECT_GE(lowest, c.lowestAllowed - 1e-6f);
        if (c.elasticity > 0.0f) {
            EXPECT_LT(lowest, 0.9f);
        }
        EXPECT_EQ(transform.LocalScale(), eng::kOne3);
    }
}

}  // namespace
