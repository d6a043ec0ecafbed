/*
 * Checks the easing curves that turn a tween's progress from 0 to 1 into an eased fraction. One
 * test compares points inside the curves with values worked out by hand, the other checks both
 * ends of each listed ease.
 */
#include "engine/tweens/ease.h"

#include <gtest/gtest.h>

namespace {

using eng::tween::Ease;
using eng::tween::Evaluate;

TEST(EaseTest, MatchesHandComputedValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.29289322f},  // 1 - cos(pi/4)
        {Ease::OutSine, 0.5f, 0.70710678f},                                        // sin(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},                                     // (1 - cos(pi/4)) / 2
        {Ease::InOutSine, 0.5f, 0.5f},         {Ease::InExpo, 0.5f, 0.03125f},     // 2^-5
        {Ease::OutQuad, 0.25f, 0.4375f},                                           // 0.25 * 1.75
        {Ease::InOutQuad, 0.25f, 0.125f},                                          // 2 * 0.25^2
        {Ease::InOutQuad, 0.75f, 0.875f},                                          // 1 - 0.5^2 / 2
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    const Ease eases[] = {Ease::Linear, Ease::InSine,  Ease::OutSine,  Ease::InOutSine,
                          Ease::InExpo, Ease::OutQuad, Ease::InOutQuad};
    for (const Ease ease : eases) {
        // The start must be exactly 0. The usual exponential 2^(10(t - 1)) gives 2^-10, about
        // 0.001, at t = 0, so InExpo needs its start handled apart from that formula.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

}  // namespace
