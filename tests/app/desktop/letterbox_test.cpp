#include "app/desktop/letterbox.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

TEST(LetterboxTest, FitsTheGameCentredWithBarsOnTheOtherSides) {
    struct Case {
        int drawableWidth, drawableHeight;
        Letterbox expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // the game's own shape
        {1280, 1280, {280, 0, 720, 1280}},  // square: bars left and right
        {720, 1600, {0, 160, 720, 1280}},   // taller: bars above and below
        {1440, 2560, {0, 0, 1440, 2560}},   // high-DPI drawable of the same shape
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.drawableWidth, c.drawableHeight, 720, 1280);
        EXPECT_EQ(box.x, c.expected.x) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.y, c.expected.y) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.width, c.expected.width) << c.drawableWidth << "x" << c.drawableHeight;
        EXPECT_EQ(box.height, c.expected.height) << c.drawableWidth << "x" << c.drawableHeight;
    }
}

TEST(LetterboxTest, MapsDrawablePixelsToGamePixelsWithYUpAndIgnoresTheBars) {
    const Letterbox box = Letterbox::Fit(1280, 1280, 720, 1280);  // bars of 280 at either side
    const auto topLeft = box.ToGame({280.0f, 0.0f}, 720, 1280);
    ASSERT_TRUE(topLeft);
    EXPECT_FLOAT_EQ(topLeft->x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft->y, 1280.0f);
    const auto middle = box.ToGame({640.0f, 640.0f}, 720, 1280);
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->x, 360.0f);
    EXPECT_FLOAT_EQ(middle->y, 640.0f);
    EXPECT_FALSE(box.ToGame({100.0f, 640.0f}, 720, 1280)) << "left bar";
    EXPECT_FALSE(box.ToGame({1200.0f, 640.0f}, 720, 1280)) << "right bar";
    // A drag that slides into a bar stays at the edge.
    const eng::Vec2 clamped = box.ToGameClamped({1200.0f, 1300.0f}, 720, 1280);
    EXPECT_FLOAT_EQ(clamped.x, 720.0f);
    EXPECT_FLOAT_EQ(clamped.y, 0.0f);
}

}  // namespace
}  // namespace vantrel::app
