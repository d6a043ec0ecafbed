#include "game/gameplay/bezier_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math_expect.h"

namespace {

using eng::Vec3;
using eng::math_expect::VecNear;

struct LiftCase {
    const char* name;
    Vec3 start;
    Vec3 end;
    float heightAdjustment;
    float p1Lift;  // above the straight line at a quarter
    float p2Lift;  // above the straight line at three quarters
};

TEST(BezierCurve, InnerPointsRiseOverTheStraightLine) {
    const LiftCase cases[] = {
        {"level", {0, 1, 0}, {10, 1, 0}, 1.5f, 1.5f, 1.5f},
        {"downhill", {0, 3, 0}, {0, 0, 8}, 2.0f, 2.0f, 2.0f},
        // A climb of exactly one unit is not "more than one unit higher".
        {"one unit up", {0, 0, 0}, {std::sqrt(399.0f), 1, 0}, 1.5f, 1.5f, 1.5f},
        // The second point rises by heightAdjustment x climb x 10 / distance.
        {"two up over 10", {0, 0, 0}, {std::sqrt(96.0f), 2, 0}, 1.5f, 1.5f, 3.0f},
        {"two up over 30", {0, 0, 0}, {0, 2, std::sqrt(896.0f)}, 4.5f, 4.5f, 3.0f},
        {"no lift", {1, 1, 1}, {4, 5, 6}, 0.0f, 0.0f, 0.0f},
    };
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BezierCurve curve(c.start, c.end, c.heightAdjustment);
        EXPECT_EQ(curve.p0, c.start);
        EXPECT_EQ(curve.p3, c.end);
        const Vec3 quarter = c.start + (c.end - c.start) * 0.25f;
        const Vec3 threeQuarters = c.start + (c.end - c.start) * 0.75f;
        EXPECT_TRUE(VecNear(quarter + Vec3(0, c.p1Lift, 0), curve.p1, 1e-4f));
        EXPECT_TRUE(VecNear(threeQuarters + Vec3(0, c.p2Lift, 0), curve.p2, 1e-4f));
    }
}

TEST(BezierCurve, PositionIsTheCubicInTheClampedPercentage) {
    BezierCurve curve;
    curve.p0 = {0, 0, 0};
    curve.p1 = {1, 4, 0};
    curve.p2 = {3, 4, 2};
    curve.p3 = {4, 0.3f, 8};

    EXPECT_EQ(curve.GetPositionOnCurve(0.0f), curve.p0);
    EXPECT_EQ(curve.GetPositionOnCurve(-0.5f), curve.p0);
    // The end exactly, so a flight's arrival test always passes at its end.
    EXPECT_EQ(curve.GetPositionOnCurve(1.0f), curve.p3);
    EXPECT_EQ(curve.GetPositionOnCurve(7.0f), curve.p3);
    EXPECT_TRUE(VecNear((curve.p0 + 3.0f * curve.p1 + 3.0f * curve.p2 + curve.p3) / 8.0f,
                        curve.GetPositionOnCurve(0.5f)));
    // (1-t)^3, 3(1-t)^2 t, 3(1-t)t^2, t^3 at t = 0.25: 27, 27, 9, 1 over 64.
    EXPECT_TRUE(VecNear((27.0f * curve.p0 + 27.0f * curve.p1 + 9.0f * curve.p2 + curve.p3) / 64.0f,
                        curve.GetPositionOnCurve(0.25f)));
}

TEST(BezierCurve, ACurveOfNoLengthStaysOnItsPoint) {
    const Vec3 spot{2, 1, -3};
    const BezierCurve curve(spot, spot, 0.0f);
    EXPECT_EQ(curve.GetPositionOnCurve(0.0f), spot);
    EXPECT_TRUE(VecNear(spot, curve.GetPositionOnCurve(0.3f)));
    EXPECT_EQ(curve.GetPositionOnCurve(1.0f), spot);
}

}  // namespace
