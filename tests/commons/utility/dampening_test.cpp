/*
 * Checks two ways of easing a value towards a target, for floats and vectors. Inertial needs no
 * memory between calls, while Smooth carries a speed that the caller keeps and passes back in.
 */
#include "commons/utility/dampening.h"

#include <gtest/gtest.h>

#include "support/vector_near.h"

namespace quellon::Commons::Utility::Math {
namespace {

TEST(DampeningTest, InertialClosesTheShareOfTheGapDtOverSmoothTime) {
    // The gap is 10 and the share 0.5 / 2 = 0.25, so the value moves by 2.5.
    EXPECT_FLOAT_EQ(Dampening::Inertial(0.0f, 10.0f, 2.0f, 0.5f), 2.5f);
    const eng::Vec2 flat = Dampening::Inertial(eng::Vec2{0, 4}, eng::Vec2{8, 0}, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(flat.x, 2.0f);
    EXPECT_FLOAT_EQ(flat.y, 3.0f);
    testsupport::ExpectNear(Dampening::Inertial(eng::Vec3{0, 0, 4}, eng::Vec3{8, 4, 0}, 1.0f, 0.25f),
                            {2, 1, 3});
}

TEST(DampeningTest, SmoothMovesByTheOldSpeedThenUpdatesIt) {
    // a x b = 0.36 x 0.64 = 0.2304, (a + b) / (a x b) = 1 / 0.2304 for smoothTime 1.
    float current = 0.0f;
    float speed = 0.0f;
    current = Dampening::Smooth(current, 1.0f, speed, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(current, 0.0f);
    EXPECT_NEAR(speed, 0.43402778f, 1e-6f);
    current = Dampening::Smooth(current, 1.0f, speed, 1.0f, 0.1f);
    EXPECT_NEAR(current, 0.043402778f, 1e-6f);
    // The gap is still measured from the old position, so it is 1: 0.43403 + 0.1 x (1 - 0.43403) /
    // 0.2304 = 0.67968.
    EXPECT_NEAR(speed, 0.67967544f, 1e-6f);

    eng::Vec3 speed3{0, 0, 0};
    const eng::Vec3 next = Dampening::Smooth(eng::Vec3{0, 1, 0}, eng::Vec3{1, 1, -1}, speed3, 1.0f, 0.1f);
    testsupport::ExpectNear(next, {0, 1, 0});
    testsupport::ExpectNear(speed3, {0.43402778f, 0, -0.43402778f}, 1e-6f);
}

}  // namespace
}  // namespace quellon::Commons::Utility::Math
