/*
 * Tests the single-number helpers: angle differences, wrapping, interpolation, rounding,
 * approximate comparison and damped motion towards a target. Most tests walk a table of inputs and
 * expected results that concentrates on boundaries such as half turns, empty ranges and exact
 * halves. The damping tests instead run many frames, passing the velocity back in each time, and
 * check a rule on each step as well as the end state.
 */
#include "engine/math/scalar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace eng {
namespace {

// The Repeat test reuses this with other meanings: current is the value to wrap and target is the
// length of the range.
struct AngleCase {
    float current;
    float target;
    float expected;
};

// Results lie above -180 and up to 180 inclusive. A half turn could go either way, so -180, 540
// and the step from 90 to -90 all report +180, while 270 becomes -90.
TEST(DeltaAngle, TakesTheShortWayAndReportsHalfTurnsAsPositive) {
    const std::vector<AngleCase> cases = {
        {0.0f, 90.0f, 90.0f},    {0.0f, -90.0f, -90.0f},    {0.0f, 180.0f, 180.0f}, {0.0f, -180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {0.0f, 360.0f, 0.0f},      {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f}, {-170.0f, 170.0f, -20.0f}, {720.0f, 45.0f, 45.0f}, {90.0f, -90.0f, 180.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

// Halfway from 350 to 10 is the zero direction, which may be written as 0 or 360. Comparing with
// DeltaAngle accepts both, and would reject the 180 that plain interpolation gives.
TEST(LerpAngle, CrossesZeroInsteadOfGoingRoundTheLongWay) {
    const float halfway = LerpAngle(350.0f, 10.0f, 0.5f);
    EXPECT_NEAR(DeltaAngle(0.0f, halfway), 0.0f, 1e-4f) << halfway;
    EXPECT_NEAR(DeltaAngle(10.0f, LerpAngle(350.0f, 10.0f, 3.0f)), 0.0f, 1e-4f) << "t is clamped";
}

// A plain floating-point remainder keeps the sign of its input and would leave -0.5 as it is; here
// it must become 1.5. A multiple of the length, such as -4 in 2, wraps to 0.
TEST(Repeat, WrapsNegativeValuesIntoTheRange) {
    const std::vector<AngleCase> cases = {
        {5.5f, 2.0f, 1.5f},   {-0.5f, 2.0f, 1.5f},      {-4.0f, 2.0f, 0.0f},
        {0.0f, 360.0f, 0.0f}, {-90.0f, 360.0f, 270.0f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Repeat(c.current, c.target), c.expected, 1e-5f) << c.current << " in " << c.target;
    }
}

// The reversed range 10..0 at 2.5 gives (2.5 - 10) / (0 - 10) = 0.75. In the range 3..3 that
// division would have a zero divisor, and the answer is 0 wherever the value lies.
TEST(InverseLerp, ClampsAndHandlesEmptyAndReversedRanges) {
    struct Case {
        float a, b, value, expected;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 2.5f, 0.25f}, {0.0f, 10.0f, -5.0f, 0.0f}, {0.0f, 10.0f, 15.0f, 1.0f},
        {10.0f, 0.0f, 2.5f, 0.75f}, {3.0f, 3.0f, 3.0f, 0.0f},   {3.0f, 3.0f, 100.0f, 0.0f},
        {-2.0f, 2.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.value), c.expected)
            << c.a << ".." << c.b << " at " << c.value;
    }
}

TEST(Lerp, ClampsTOnlyInTheClampedVariant) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
}

// The last check uses exact equality: with 1 left to go and a step of 3, the target itself must
// come back, so callers can test for arrival with ==.
TEST(MoveTowards, StepsByAtMostMaxDeltaAndLandsExactly) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

// A gap of 0.5 is close enough at a million, but a gap of 0.00001 is too much at 1. Next to zero
// the tolerance shrinks to almost nothing, and even 1e-40 counts as different, so code testing for
// nearly zero needs its own limit.
TEST(Approximately, ToleranceScalesWithTheOperands) {
    struct Case {
        float a, b;
        bool expected;
    };
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 0.0f, true},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {0.0f, kFloatEpsilon, true},
        {0.0f, 1e-40f, false},      {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

// Zero must not yield 0, since callers multiply by the result. Negative zero compares equal to
// zero and also gives 1.
TEST(Sign, ZeroCountsAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
}

// At 4194304.5 neighbouring floats are 0.5 apart, so halves still exist there, but a calculation
// that adds 0.5 first has little precision to spare. For -0.5 the sign of the zero does not
// matter, because -0 equals 0 in the comparison.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value, expected;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4f, 2.0f},
        {2.6f, 3.0f},
        {-2.6f, -3.0f},
        {-2.4f, -2.0f},
        {7.0f, 7.0f},
        {4194304.5f, 4194304.0f},
        {4194305.5f, 4194306.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << c.value;
        EXPECT_EQ(RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

struct SmoothDampCase {
    float start;
    float target;
    float initialVelocity;
    float smoothTime;
    float deltaTime;
    float maxSpeed;
};

// GoogleTest finds this through the argument's namespace and shows it for a failing parameter in
// place of raw bytes.
void PrintTo(const SmoothDampCase& c, std::ostream* out) {
    *out << c.start << " -> " << c.target << " v0 " << c.initialVelocity << " smooth " << c.smoothTime
         << " dt " << c.deltaTime << " max " << c.maxSpeed;
}

class SmoothDampTest : public ::testing::TestWithParam<SmoothDampCase> {};

// Multiplying by the direction lets one check serve both ways: going from 10 to -5 the direction
// is -1, and at -4 the product is 1 * -1, still short of the target. When start equals target,
// Sign gives 1, so any rise above the target fails.
TEST_P(SmoothDampTest, ReachesTheTargetWithoutPassingIt) {
    const SmoothDampCase& c = GetParam();
    float current = c.start;
    float velocity = c.initialVelocity;
    const float direction = Sign(c.target - c.start);
    for (int frame = 0; frame < 2000; ++frame) {
        current = SmoothDamp(current, c.target, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
        ASSERT_LE((current - c.target) * direction, 0.0f) << "overshot on frame " << frame << ": " << current;
    }
    // Arriving is not enough. The velocity must die down too, or the value would keep being pushed
    // on later frames.
    EXPECT_NEAR(current, c.target, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

// The case capped at 20 units a second needs about five seconds for its 100 units; 2000 frames of
// 1/60 s give it more than thirty.
INSTANTIATE_TEST_SUITE_P(Springs, SmoothDampTest,
                         ::testing::Values(SmoothDampCase{0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f, kInfinity},
                                           SmoothDampCase{10.0f, -5.0f, 0.0f, 0.5f, 1.0f / 30.0f, kInfinity},
                                           // Already rushing towards the target: the case that overshoots
                                           // if the final clamp is missing.
                                           SmoothDampCase{0.0f, 1.0f, 50.0f, 0.3f, 1.0f / 60.0f, kInfinity},
                                           SmoothDampCase{0.0f, -1.0f, -50.0f, 0.3f, 1.0f / 60.0f, kInfinity},
                                           // A frame much longer than the smooth time.
                                           SmoothDampCase{0.0f, 10.0f, 0.0f, 0.1f, 1.0f, kInfinity},
                                           SmoothDampCase{0.0f, 100.0f, 0.0f, 0.2f, 1.0f / 60.0f, 20.0f},
                                           SmoothDampCase{5.0f, 5.0f, 0.0f, 0.2f, 1.0f / 60.0f, kInfinity}));

// The target is so far off that the motion never begins to slow down. Two seconds at 20 is 40
// units, and asking for 36 leaves room for the run-up. The factor 1.001 absorbs rounding in the
// measured speed.
TEST(SmoothDamp, MaxSpeedLimitsTheStep) {
    float current = 0.0f;
    float velocity = 0.0f;
    const float maxSpeed = 20.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float previous = current;
        current = SmoothDamp(current, 1000.0f, velocity, 0.2f, dt, maxSpeed);
        ASSERT_LE((current - previous) / dt, maxSpeed * 1.001f) << "frame " << frame;
    }
    EXPECT_GT(current, 0.9f * maxSpeed * 2.0f) << "should be cruising near max speed after two seconds";
}

// When no time passes, the velocity must survive as well as the position, so that motion resumes
// where it left off.
TEST(SmoothDamp, ZeroDeltaTimeStaysPut) {
    float velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

// The value climbs through 360 towards 370 instead of wrapping to 0, which is what lets the test
// demand that it never falls. DeltaAngle then treats 370 and 10 as the same direction.
TEST(SmoothDampAngle, TurnsTheShortWayAcrossZero) {
    float current = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        const float previous = current;
        current = SmoothDampAngle(current, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        ASSERT_GE(current, previous) << "turned the long way on frame " << frame;
    }
    EXPECT_NEAR(DeltaAngle(current, 10.0f), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
