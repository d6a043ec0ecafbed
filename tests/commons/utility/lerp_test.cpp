/*
 * Checks linear interpolation without clamping, the easing curves that reshape its percent, and
 * the form that combines the two.
 */
#include "commons/utility/lerp.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace quellon::Commons::Utility::Math {
namespace {

TEST(LerpTest, ClassicGoesPastTheEnds) {
    EXPECT_FLOAT_EQ(Lerp::Classic(2.0f, 4.0f, 0.25f), 2.5f);
    // 2 + (4 - 2) x 1.5 = 5, beyond the end value because the percent is not clamped.
    EXPECT_FLOAT_EQ(Lerp::Classic(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Lerp::Classic(2.0f, 4.0f, -1.0f), 0.0f);
}

TEST(LerpTest, EasingsAtTheStartTheMiddleAndTheEnd) {
    struct Case {
        const char* name;
        Lerp::Easing easing;
        float atHalf;
    };
    // The two sine values at one half are sin(45°) and 1 - cos(45°).
    const std::vector<Case> cases = {
        {"SinOut", Lerp::SinOut, 0.70710678f},      {"SinIn", Lerp::SinIn, 0.29289322f},
        {"QuadraticIn", Lerp::QuadraticIn, 0.25f},  {"SmoothStep", Lerp::SmoothStep, 0.5f},
        {"SmootherStep", Lerp::SmootherStep, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.easing(0.0f), 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(c.easing(0.5f), c.atHalf, 1e-6f) << c.name;
        EXPECT_NEAR(c.easing(1.0f), 1.0f, 1e-6f) << c.name;
    }
    // Distinguishes the smoother curve from the plain one off the middle.
    EXPECT_NEAR(Lerp::SmoothStep(0.25f), 0.15625f, 1e-6f);
    // Both curves give 0.5 at the middle, so only a point such as 0.25 separates them: 0.25³ x (6
    // x 0.25² - 15 x 0.25 + 10) = 0.103515625.
    EXPECT_NEAR(Lerp::SmootherStep(0.25f), 0.103515625f, 1e-6f);
}

TEST(LerpTest, ExtendedEasesThePercent) {
    // The easing turns 0.5 into 0.25, and 10 + 10 x 0.25 = 12.5.
    EXPECT_FLOAT_EQ(Lerp::Extended(10.0f, 20.0f, 0.5f, Lerp::QuadraticIn), 12.5f);
}

TEST(LerpTest, AMissingEasingReturnsTheStartAndSaysSo) {
    eng::ScopedLogCapture capture;
    EXPECT_FLOAT_EQ(Lerp::Extended(10.0f, 20.0f, 0.5f, nullptr), 10.0f);
#ifdef VANTREL_DEVELOPMENT
    // The start value comes back in either build, but the error is logged only when
    // VANTREL_DEVELOPMENT is defined.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "easing function cannot ve null");
    EXPECT_EQ(capture.Entries()[0].level, eng::LogLevel::Error);
#else
    EXPECT_TRUE(capture.Entries().empty());
#endif
}

}  // namespace
}  // namespace quellon::Commons::Utility::Math
