/*
 * Checks a frame rate label: its text, the smoothing of the frame time behind it, and its place on
 * the screen. The text and layout tests set deltaTime by hand, while the smoothing test lets a
 * world drive the component.
 */
#include "commons/utility/fps_display.h"

#include <gtest/gtest.h>

#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility {
namespace {

TEST(FPSDisplayTest, TheLabelShowsMillisecondsAndTheRate) {
    struct Case {
        float deltaTime;
        const char* text;
    };
    // The milliseconds are the time times 1000 and the rate is its inverse: 0.0125 s gives 12.5 ms
    // and 1 / 0.0125 = 80 fps.
    const Case cases[] = {
        {0.02f, "20.0 ms (50 fps)"},
        {1.0f / 60.0f, "16.7 ms (60 fps)"},
        {0.0125f, "12.5 ms (80 fps)"},
        {1.0f / 3.0f, "333.3 ms (3 fps)"},
        // 2.5 fps: halves round away from zero, not to even.
        {0.4f, "400.0 ms (3 fps)"},
        // Before the first frame the smoothed time is zero.
        {0.0f, "0.0 ms (Infinity fps)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FPSDisplay display;
        display.deltaTime = c.deltaTime;
        EXPECT_EQ(display.Text(), c.text);
    }
}

TEST(FPSDisplayTest, TheSmoothedTimeMovesATenthOfTheWayEachFrame) {
    testsupport::TestWorld world;
    auto* display = eng::CreateObject("Fps").AddComponent<FPSDisplay>();
    world.Step(1, 0.02);
    EXPECT_NEAR(display->deltaTime, 0.002f, 1e-6f);
    world.Step(1, 0.02);
    // Each frame adds a tenth of the remaining gap: 0.002 + (0.02 - 0.002) x 0.1 = 0.0038.
    EXPECT_NEAR(display->deltaTime, 0.0038f, 1e-6f);
    // A real frame time, not the scaled one: a paused game still shows its frame rate.
    eng::Time::SetScale(0.0f);
    // With the scale at zero the value still moves on: 0.0038 + 0.0162 x 0.1 = 0.00542.
    world.Step(1, 0.02);
    EXPECT_NEAR(display->deltaTime, 0.00542f, 1e-6f);
}

TEST(FPSDisplayTest, TheLabelIsAStripAFiftiethOfTheScreenTall) {
    struct Case {
        int width;
        int height;
        int stripHeight;
    };
    // Integer division: 99 × 2 / 100 is 1, not 1.98.
    const Case cases[] = {{1080, 1920, 38}, {640, 99, 1}, {320, 49, 0}};
    FPSDisplay display;
    display.deltaTime = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const FPSDisplay::Label label = display.LabelFor(c.width, c.height);
        EXPECT_EQ(label.x, 0);
        EXPECT_EQ(label.y, 100);
        EXPECT_EQ(label.width, c.width);
        // The strip is height x 2 / 100, so 1920 gives 38 and 49 gives 0; the font size follows
        // the same number.
        EXPECT_EQ(label.height, c.stripHeight);
        EXPECT_EQ(label.fontSize, c.stripHeight);
        EXPECT_EQ(label.color, (eng::Color{0.0f, 0.0f, 0.5f, 1.0f}));
        EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    }
}

}  // namespace
}  // namespace quellon::Commons::Utility
