/*
 * Pins down the conventions of the rotation functions: which way a positive angle turns, the order
 * in which Euler angles apply, and what comes back for degenerate input. Results are mostly
 * checked by rotating known axes or by the angle between two rotations, because q and -q describe
 * the same rotation and one rotation can have several sets of Euler angles. Comparing raw
 * components would reject correct answers.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/math/math_expect.h"

namespace eng {
namespace {

using eng::math_expect::SameRotation;
using eng::math_expect::VecNear;

// Yaw of +90 takes forward to right, and three ways of building that rotation must agree. A sign
// change in one of them alone would break code that mixes them.
TEST(Handedness, PositiveYawTurnsForwardTowardsRight) {
    EXPECT_TRUE(VecNear(kRight, Rotate(AngleAxis(90.0f, kUp), kForward)));
    EXPECT_TRUE(VecNear(kRight, LookRotation(kRight) * kForward));
    EXPECT_TRUE(VecNear(kUp, Up(LookRotation(kRight))));
    EXPECT_TRUE(SameRotation(AngleAxis(90.0f, kUp), Euler(0.0f, 90.0f, 0.0f)));
}

// Each case turns a single axis by 90 degree steps, so a wrong sign or order lands on a different
// axis rather than slightly off.
TEST(Euler, AppliesRollThenPitchThenYaw) {
    struct Case {
        Vec3 degrees, input, expected;
    };
    const std::vector<Case> cases = {
        {{90.0f, 0.0f, 0.0f}, kForward, kDown},  // positive pitch dips the nose
        {{0.0f, 0.0f, 90.0f}, kRight, kUp},
        {{0.0f, -90.0f, 0.0f}, kForward, kLeft},
        // Pitch leaves +x alone and yaw then takes it backwards; yaw first would end at +y.
        {{90.0f, 90.0f, 0.0f}, kRight, kBack},
        // Roll takes +x up and pitch then tips it forward; roll last would end at +y.
        {{90.0f, 0.0f, 90.0f}, kRight, kForward},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, Euler(c.degrees) * c.input, 1e-5f))
            << ::testing::PrintToString(c.degrees);
    }
}

// Pitch stays strictly between -90 and 90 here, where the angles are unique up to whole turns. An
// input of -30 comes back as 330 and 735 as 15, so the comparison goes through DeltaAngle, which
// ignores whole turns.
TEST(EulerAngles, RoundTripsAndWrapsIntoZeroTo360) {
    const std::vector<Vec3> anglesOffLock = {
        {0.0f, 0.0f, 0.0f},       {10.0f, 20.0f, 30.0f},           {-30.0f, -45.0f, -60.0f},
        {45.0f, 180.0f, 0.0f},    {0.0f, 270.0f, 359.0f},          {89.0f, 10.0f, 20.0f},
        {-89.0f, 300.0f, 100.0f}, {5.0f, 720.0f + 15.0f, -170.0f}, {60.0f, 0.0f, 179.0f},
    };
    for (const Vec3& angles : anglesOffLock) {
        const Vec3 result = EulerAngles(Euler(angles));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(result[axis], 0.0f);
            EXPECT_LT(result[axis], 360.0f);
            EXPECT_NEAR(DeltaAngle(angles[axis], result[axis]), 0.0f, 1e-2f)
                << "axis " << axis << " of " << ::testing::PrintToString(angles) << " came back as "
                << ::testing::PrintToString(result);
        }
    }
}

// A pitch of 120 is the same rotation as pitch 60 with yaw 180 and roll 180, so the angles may
// come back changed. They are turned into a rotation again and compared as such, with a wider
// tolerance because several cases lie at or near a pitch of 90.
TEST(EulerAngles, AnglesWithAnotherSpellingStillGiveTheSameRotation) {
    const std::vector<Vec3> angles = {
        {90.0f, 30.0f, 0.0f},  {90.0f, 30.0f, 40.0f}, {-90.0f, 10.0f, 70.0f},
        {89.99f, 5.0f, 10.0f}, {120.0f, 0.0f, 0.0f},  {200.0f, 45.0f, 45.0f},
    };
    for (const Vec3& a : angles) {
        const Quat q = Euler(a);
        const Vec3 result = EulerAngles(q);
        EXPECT_TRUE(SameRotation(q, Euler(result), 0.05f)) << ::testing::PrintToString(a);
    }
}

// Roll is reported as 0 and yaw carries the whole turn. Looking down, 30 - 40 = -10 wraps to 350;
// looking up, 10 + 70 = 80, and the pitch of -90 wraps to 270.
TEST(EulerAngles, AtGimbalLockRollFoldsIntoYaw) {
    struct Case {
        Vec3 degrees, expected;
    };
    // Looking straight down yaw and roll turn about the same line, so they subtract; straight up they add.
    const std::vector<Case> cases = {
        {{90.0f, 30.0f, 40.0f}, {90.0f, 350.0f, 0.0f}},
        {{-90.0f, 10.0f, 70.0f}, {270.0f, 80.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, EulerAngles(Euler(c.degrees)), 1e-2f))
            << ::testing::PrintToString(c.degrees);
    }
}

// Scaling a quaternion by 3 does not change the rotation it stands for, so the extracted angles
// must not depend on its length.
TEST(EulerAngles, ToleratesANonUnitQuaternion) {
    const Quat q = Euler(20.0f, 40.0f, 60.0f);
    EXPECT_TRUE(VecNear(EulerAngles(q), EulerAngles(q * 3.0f), 1e-3f));
}

// Forward must be met exactly while up is only a hint. With forward along z and up (0,2,1), the
// part of up along forward drops out and the resulting up is (0,1,0).
TEST(LookRotation, PointsForwardAndKeepsUpAsCloseAsPossible) {
    struct Case {
        Vec3 forward, up;
    };
    const std::vector<Case> cases = {
        {kForward, kUp},
        {kBack, kUp},
        {{1.0f, 1.0f, 0.0f}, kUp},
        {{-3.0f, -1.0f, 2.0f}, kUp},
        {kForward, kRight},
        {{0.0f, 0.0f, 5.0f}, {0.0f, 2.0f, 1.0f}},  // up neither unit nor perpendicular
    };
    for (const Case& c : cases) {
        const Quat q = LookRotation(c.forward, c.up);
        const std::string label =
            ::testing::PrintToString(c.forward) + " up " + ::testing::PrintToString(c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << label;
        EXPECT_TRUE(VecNear(Normalized(c.forward), Forward(q))) << label;
        // Right being perpendicular to the hint puts the result's up in the plane of forward and
        // hint. An upside-down result would pass this as well, so the next check settles the sign.
        EXPECT_NEAR(Dot(Right(q), c.up), 0.0f, 1e-5f) << "up left the forward/up plane: " << label;
        EXPECT_GT(Dot(Up(q), c.up), 0.0f) << "upside down: " << label;
    }
}

// No direction at all gives the identity. When forward is parallel to up the roll is undetermined,
// so only unit length and the forward axis are checked.
TEST(LookRotation, DegenerateInputs) {
    EXPECT_TRUE(SameRotation(kIdentity, LookRotation(kZero3)));
    for (const Vec3& forward : {kUp, kDown}) {
        const Quat q = LookRotation(forward, kUp);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(forward, Forward(q))) << ::testing::PrintToString(forward);
    }
}

// Many rotations take one direction to another, differing by a twist. Requiring the turn to equal
// the angle between the vectors leaves just the shortest. For opposite vectors the axis is a free
// choice, so the test asks only for the landing point and a turn of 180 degrees.
TEST(FromToRotation, TakesTheShortestTurn) {
    struct Case {
        Vec3 from, to;
    };
    const std::vector<Case> cases = {
        {kForward, kRight},
        {kForward, kForward},
        {kForward, kBack},
        {kUp, kDown},
        {kRight, kLeft},
        {{2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 3.0f}},
        {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        const Quat q = FromToRotation(c.from, c.to);
        const std::string label = ::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to);
        EXPECT_TRUE(VecNear(Normalized(c.to), q * Normalized(c.from))) << label;
        EXPECT_NEAR(Angle(kIdentity, q), Angle(c.from, c.to), 1e-2f) << label;
    }
    // A zero vector has no direction to turn from, and the result is no rotation.
    EXPECT_TRUE(SameRotation(kIdentity, FromToRotation(kZero3, kRight)));
}

TEST(Slerp, InterpolatesTheShortWayAndClamps) {
    const Quat yaw90 = AngleAxis(90.0f, kUp);
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, kUp), Slerp(kIdentity, yaw90, 0.5f)));
    // -q is the same rotation; interpolating towards it must not take the long way round.
    EXPECT_TRUE(SameRotation(AngleAxis(45.0f, kUp), Slerp(kIdentity, -yaw90, 0.5f)));
    // The factor 2 is clamped to 1 and stops at 90 degrees; the unclamped variant carries on to
    // 180.
    EXPECT_TRUE(SameRotation(yaw90, Slerp(kIdentity, yaw90, 2.0f)));
    EXPECT_TRUE(SameRotation(AngleAxis(180.0f, kUp), SlerpUnclamped(kIdentity, yaw90, 2.0f)));
}

// Yaws of 170 and -170 differ by 340 as numbers but by 20 as rotations. The case of 0.01 degrees
// needs a method that keeps its precision for nearly equal rotations.
TEST(QuaternionAngle, MeasuresTheTurnBetweenRotations) {
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(90.0f, kUp)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(-30.0f, kRight), AngleAxis(30.0f, kRight)), 60.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(170.0f, kUp), AngleAxis(-170.0f, kUp)), 20.0f, 1e-3f);
    EXPECT_NEAR(Angle(kIdentity, -kIdentity), 0.0f, 1e-6f);
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(0.01f, kUp)), 0.01f, 1e-4f);
}

// A step of 200 exceeds the remaining 90 and must stop at the target. Starting on the target
// leaves an angle of zero, which must not spoil the result.
TEST(RotateTowards, StepsByAtMostMaxDegreesAndLandsExactly) {
    const Quat target = AngleAxis(90.0f, kUp);
    EXPECT_TRUE(SameRotation(AngleAxis(30.0f, kUp), RotateTowards(kIdentity, target, 30.0f)));
    EXPECT_TRUE(SameRotation(target, RotateTowards(kIdentity, target, 200.0f)));
    EXPECT_TRUE(SameRotation(target, RotateTowards(target, target, 5.0f)));
}

// A zero vector cannot be normalized into an axis, so the 45 degrees are ignored.
TEST(AngleAxis, ZeroAxisIsNoRotation) {
    EXPECT_TRUE(SameRotation(kIdentity, AngleAxis(45.0f, kZero3)));
}

}  // namespace
}  // namespace eng
