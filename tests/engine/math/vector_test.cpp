/*
 * Tests the vector helpers: handedness, reflection, angles, normalizing, projection and stepping.
 * Many cases pass vectors that are not of unit length, or are zero, because the functions accept
 * those and must give a defined answer. Results are compared within a tolerance, or exactly where
 * a function promises to return a particular vector.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/math/math_expect.h"

namespace eng {
namespace {

using eng::math_expect::VecNear;

// The three lines are one rule with its axes rotated. Swapping the operands of a cross product
// negates it, so a changed order here would flip computed normals.
TEST(Handedness, CrossProductFollowsTheLeftHandRule) {
    EXPECT_TRUE(VecNear(kUp, Cross(kForward, kRight)));
    EXPECT_TRUE(VecNear(kForward, Cross(kRight, kUp)));
    EXPECT_TRUE(VecNear(kRight, Cross(kUp, kForward)));
}

// For (1,-1,0) about up, the part along the normal is -1 and is turned round to give (1,1,0). With
// the normal (0,5,0), the unit-length formula used as it stands would give a y of 49, so the
// length has to be divided out.
TEST(Reflect, MirrorsAboutTheNormal) {
    struct Case {
        Vec3 direction, normal, expected;
    };
    const std::vector<Case> cases = {
        {{1.0f, -1.0f, 0.0f}, kUp, {1.0f, 1.0f, 0.0f}},
        {{1.0f, -1.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 0.0f}},  // normal not unit length
        {kForward, kBack, kBack},                                       // head on
        {kRight, kUp, kRight},                                          // grazing
        {{0.0f, -2.0f, 3.0f}, kUp, {0.0f, 2.0f, 3.0f}},                 // keeps speed
        {kRight, Normalized({-1.0f, 1.0f, 0.0f}), kUp},                 // 45 degree wall
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, Reflect(c.direction, c.normal)));
    }
}

// Swapping the two vectors or negating the axis flips the sign, as the second, third and fourth
// cases show against the first.
TEST(SignedAngle, PositiveIsAPositiveTurnAboutTheAxis) {
    struct Case {
        Vec3 from, to, axis;
        float expected;
    };
    const std::vector<Case> cases = {
        {kForward, kRight, kUp, 90.0f},
        {kForward, kLeft, kUp, -90.0f},
        {kForward, kRight, kDown, -90.0f},
        {kRight, kForward, kUp, -90.0f},
        {kForward, {1.0f, 0.0f, 1.0f}, kUp, 45.0f},
        {kUp, kForward, kRight, 90.0f},
        {kForward, kForward, kUp, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
    }
}

// Length does not affect the angle, and a zero vector gives 0 rather than a NaN.
TEST(Angle, IsUnsignedAndAccurateForSmallAngles) {
    EXPECT_NEAR(Angle(kForward, kBack), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(kForward, {0.0f, 0.0f, 7.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(Angle(kForward, kLeft), 90.0f, 1e-4f);
    EXPECT_EQ(Angle(kZero3, kForward), 0.0f);
    // Via acos of a dot product this rounds to about 0.02 degrees or to zero.
    const float tiny = 0.005f;
    EXPECT_NEAR(Angle(kForward, {std::sin(tiny * kDeg2Rad), 0.0f, std::cos(tiny * kDeg2Rad)}), tiny, 1e-4f);
}

// A length of 1e-7 is too short to give a dependable direction and is treated as zero. Callers
// must therefore expect a zero result instead of a unit vector.
TEST(Normalized, ZeroAndNearZeroVectorsStayZero) {
    EXPECT_EQ(Normalized(kZero3), kZero3);
    EXPECT_EQ(Normalized({1e-7f, 0.0f, 0.0f}), kZero3);
    EXPECT_TRUE(VecNear({0.6f, 0.0f, 0.8f}, Normalized({3.0f, 0.0f, 4.0f})));
}

// The two parts add up to the original: (0,3,0) + (2,0,-1). That still holds for a zero normal,
// where nothing lies along it and the whole vector lies across.
TEST(Project, SplitsAVectorIntoAlongAndAcross) {
    const Vec3 v{2.0f, 3.0f, -1.0f};
    const Vec3 normal{0.0f, 4.0f, 0.0f};
    EXPECT_TRUE(VecNear({0.0f, 3.0f, 0.0f}, Project(v, normal)));
    EXPECT_TRUE(VecNear({2.0f, 0.0f, -1.0f}, ProjectOnPlane(v, normal)));
    EXPECT_EQ(Project(v, kZero3), kZero3);
    EXPECT_TRUE(VecNear(v, ProjectOnPlane(v, kZero3)));
}

// The target is 5 away, so a step of 1 covers a fifth of it. Being there already must not divide
// by the zero distance, and arrival is exact so that == works.
TEST(MoveTowards, StepsAlongTheLineAndLandsExactly) {
    const Vec3 target{3.0f, 0.0f, 4.0f};
    EXPECT_TRUE(VecNear({0.6f, 0.0f, 0.8f}, MoveTowards(kZero3, target, 1.0f)));
    EXPECT_EQ(MoveTowards({2.9f, 0.0f, 4.0f}, target, 1.0f), target);
    EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
}

TEST(VectorLerp, ClampsTOnlyInTheClampedVariant) {
    EXPECT_TRUE(VecNear(kRight, Lerp(kZero3, kRight, 2.0f)));
    EXPECT_TRUE(VecNear(2.0f * kRight, LerpUnclamped(kZero3, kRight, 2.0f)));
}

}  // namespace
}  // namespace eng
