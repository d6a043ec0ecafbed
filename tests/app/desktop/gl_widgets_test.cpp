/*
 * Builds small UI trees under one canvas, draws them through GlWidgets into an offscreen target
 * and checks single pixels or pixel counts read back from it. The fixture owns the OpenGL context,
 * the test world, the canvas and the target; each test adds its nodes and a GlWidgets of its own
 * over a temporary content folder. Where one drawing is enough, the Draw helper clears to black
 * and makes a single call with the world. Tests of the backdrop, of hiding and of labels call
 * Prepare themselves, then ask questions or add a label, and Draw comes last. Sprite tests write
 * their PNG into the content folder first.
 */
#include "app/desktop/gl_widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/gl_context.h"
#include "app/desktop/offscreen_target.h"
#include "engine/data/asset.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace vantrel::app {
namespace gl_widgets_test {

// One reference unit per pixel: the canvas's reference resolution is the screen.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Channels run from 0 to 255 as read back; the target's alpha is dropped.
struct Rgb {
    int r, g, b;
};

// Members are built in the order declared and destroyed in reverse. The context therefore outlives
// the target made in it, and a GlWidgets local to a test is gone before either of them.
class GlWidgetsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string problem;
        gl_ = GlContext::OpenOffscreen(problem);
        // Skipping returns from SetUp at once and keeps the test body from running, so a null
        // canvas_ or target_ is not reached on a machine without a context.
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 core context can be made here at all: " << problem;
        eng::Input::Current().SetScreenSize(kWidth, kHeight);
        canvas_ = canvasObject_.AddComponent<eng::ui::Canvas>();
        // Must match the screen size set above: every position and size in the tests is given in
        // pixels, which holds only at a scale of one.
        canvas_->referenceResolution = {kWidth, kHeight};
        target_ = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    }

    // A node by its bottom-left corner and size in screen pixels (y up).
    eng::SceneObject& Node(const char* name, eng::SceneObject& parent, eng::Vec2 bottomLeft, eng::Vec2 size) {
        eng::SceneObject& object = eng::CreateObject(name, &parent);
        auto* node = object.AddComponent<eng::ui::RectNode>();
        node->size = size;
        // With the pivot at the lower left corner, the world position set next is that corner.
        // Another pivot would shift every sampled pixel in the tests.
        node->pivot = {0, 0};
        node->SetWorldPosition(bottomLeft);
        return object;
    }
    eng::ui::Image& ImageAt(eng::Vec2 bottomLeft, eng::Vec2 size, eng::Color color) {
        // Each image is a new child of the canvas, after those made before it. The overlap tests
        // rely on this, as a later image is drawn over an earlier one.
        auto* image = Node("Image", canvasObject_, bottomLeft, size).AddComponent<eng::ui::Image>();
        image->color = color;
        return *image;
    }

    // Draws over a black picture; RGBA rows top first.
    std::vector<std::uint8_t> Draw(GlWidgets& widgets) {
        // Black adds nothing to a blend, so a translucent colour alone reads back as itself times
        // its alpha: 255 at 0.5 gives 128.
        target_->Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        widgets.Draw(eng::World::Current());
        return target_->ReadPixels();
    }
    // At a point in screen pixels, y up.
    static Rgb At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        // Rows are stored top first while y counts up, so y = 0 reads row 639 and y = 639 reads
        // row 0. There is no bounds check; x must stay below 360 and y below 640.
        const auto i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    testsupport::TempDir content_;
    std::unique_ptr<GlContext> gl_;
    testsupport::TestWorld world_;
    // Declared after world_, so that the test world exists before the canvas object is created.
    eng::SceneObject& canvasObject_ = eng::CreateObject("Canvas");
    eng::ui::Canvas* canvas_ = nullptr;
    std::unique_ptr<OffscreenTarget> target_;
};

TEST_F(GlWidgetsTest, AnImageShowsItsColourTimesTintAndGroupAlpha) {
    struct Case {
        const char* what;
        float groupAlpha;
        bool disabledButton;
        Rgb centre;
    };
    // Half a channel is 127.5, expected as 128. For the disabled button red is 255 × 0.6 × 0.6 =
    // 91.8, and green half of that.
    const Case cases[] = {
        {"plain", 1.0f, false, {255, 128, 0}},
        {"half faded", 0.5f, false, {128, 64, 0}},
        {"a disabled button's target", 1.0f, true, {92, 46, 0}},  // × 0.6 grey at 0.6 alpha
    };
    GlWidgets widgets(content_.Path());
    auto* group = canvasObject_.AddComponent<eng::ui::CanvasGroup>();
    eng::ui::Image& image = ImageAt({100, 200}, {80, 60}, {1.0f, 0.5f, 0.0f, 1.0f});
    auto* button = image.GetObject().AddComponent<eng::ui::Button>();
    // Ties the button's state to this image; the third case expects the disabled tint on it.
    button->targetGraphic = &image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->alpha = c.groupAlpha;
        button->SetInteractable(!c.disabledButton);
        const auto pixels = Draw(widgets);
        // The image covers x 100 to 180 and y 200 to 260, so this is its centre. The outside
        // sample at x = 95 lies 5 pixels to its left.
        const Rgb centre = At(pixels, 140, 230);
        EXPECT_NEAR(centre.r, c.centre.r, 3);
        EXPECT_NEAR(centre.g, c.centre.g, 3);
        EXPECT_NEAR(centre.b, c.centre.b, 3);
        const Rgb outside = At(pixels, 95, 230);
        EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    }
}

TEST_F(GlWidgetsTest, AFilledImageDrawsOnlyItsFill) {
    GlWidgets widgets(content_.Path());
    eng::ui::Image& bar = ImageAt({0, 100}, {200, 40}, eng::kWhite);
    bar.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    // A quarter of 200 pixels is 50, filled from the left: x = 45 is inside the fill and x = 55
    // past it.
    bar.SetFillAmount(0.25f);
    const auto pixels = Draw(widgets);
    EXPECT_GT(At(pixels, 45, 120).r, 250);
    EXPECT_EQ(At(pixels, 55, 120).r, 0);
}

TEST_F(GlWidgetsTest, ABorderedSpriteKeepsItsCornersAndStretchesItsEdges) {
    // 16 × 16: 6-pixel red corners, blue edges, a green middle.
    constexpr int kSide = 16, kBorder = 6;
    // Filling with 255 makes every pixel opaque; the loop then overwrites only the three colour
    // channels.
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool edgeX = x < kBorder || x >= kSide - kBorder;
            const bool edgeY = y < kBorder || y >= kSide - kBorder;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kSide + x) * 4];
            p[0] = edgeX && edgeY ? 255 : 0;
            p[1] = !edgeX && !edgeY ? 255 : 0;
            // Unequal flags mean that exactly one of the two directions is near the border, which
            // is an edge but not a corner. The pattern is symmetric, so it looks the same
            // whichever row comes first.
            p[2] = edgeX != edgeY ? 255 : 0;
        }
    }
    std::filesystem::create_directories(content_.Path() / "ui");
    // The sprite names its image relative to the content folder handed to GlWidgets, so the file
    // has to be there before the first drawing.
    ASSERT_TRUE(WritePng(content_.Path() / "ui" / "Sliced.png", kSide, kSide, rgba));
    const auto sprite = std::make_shared<eng::Sprite>();
    sprite->image = "ui/Sliced.png";

    struct Case {
        const char* what;
        eng::SpriteBorder border;
        Rgb bottomEdge, leftEdge, middle;
    };
    const Case cases[] = {
        // 40 pixels in from the left at the bottom lies well past a 6-unit corner, in the stretched
        // edge; a plain stretch puts the image's fourth column, still corner, there.
        {"sliced", {kBorder, kBorder, kBorder, kBorder}, {0, 0, 255}, {0, 0, 255}, {0, 255, 0}},
        {"stretched", {}, {255, 0, 0}, {255, 0, 0}, {0, 255, 0}},
    };
    GlWidgets widgets(content_.Path());
    eng::ui::Image& image = ImageAt({50, 50}, {200, 100}, eng::kWhite);
    image.sprite = sprite;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the border changes between the cases, on the same sprite and the same widgets, so
        // it has to take effect even after the picture has been drawn once.
        sprite->border = c.border;
        const auto pixels = Draw(widgets);
        const auto expect = [&](int x, int y, Rgb want) {
            const Rgb got = At(pixels, x, y);
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            // The expected colours differ by 255 in two channels, so a tolerance of 40 still tells
            // them apart.
            EXPECT_NEAR(got.r, want.r, 40);
            EXPECT_NEAR(got.g, want.g, 40);
            EXPECT_NEAR(got.b, want.b, 40);
        };
        expect(52, 52, {255, 0, 0});  // the corner itself
        expect(90, 52, c.bottomEdge);
        // 25 pixels up a 100-pixel image. Sliced, that is past the 6-unit corner and so in the
        // blue edge; stretched, it is 25 / 100 × 16 = row 4 of the picture, still in the red
        // corner.
        expect(52, 75, c.leftEdge);
        expect(150, 100, c.middle);
    }
}

TEST_F(GlWidgetsTest, ASlicedSpritesMiddleShowsWhatIsBelowAsMuchAsItsPictureDoes) {
    struct Case {
        std::uint8_t middleAlpha;
        Rgb middle;
    };
    // Over red: an empty middle is skipped, a see-through one blends, an opaque one covers.
    const Case cases[] = {{0, {255, 0, 0}}, {128, {127, 128, 0}}, {255, {0, 255, 0}}};
    std::filesystem::create_directories(content_.Path() / "ui");
    // Made first, so it lies under the sprite and shows through wherever the middle lets it.
    ImageAt({0, 0}, {kWidth, kHeight}, {1, 0, 0, 1});
    GlWidgets widgets(content_.Path());
    eng::ui::Image& image = ImageAt({50, 50}, {200, 100}, eng::kWhite);
    for (const Case& c : cases) {
        // Cast because a std::uint8_t would be traced as a character, not a number.
        SCOPED_TRACE(static_cast<int>(c.middleAlpha));
        // 16 × 16, green, opaque but for the middle inside a 6-pixel border.
        std::vector<std::uint8_t> rgba(16 * 16 * 4);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 16 + x) * 4];
                const bool middle = x >= 6 && x < 10 && y >= 6 && y < 10;
                p[1] = 255;
                // Red and blue stay zero from the vector's initialisation, so any red in the
                // result comes from the image below.
                p[3] = middle ? c.middleAlpha : 255;
            }
        }
        // Each alpha gets a file name of its own, such as ui/Middle128.png, so no case can be
        // shown an earlier case's picture if the shared widgets keep it loaded.
        const std::string name = "ui/Middle" + std::to_string(c.middleAlpha) + ".png";
        ASSERT_TRUE(WritePng(content_.Path() / name, 16, 16, rgba));
        const auto sprite = std::make_shared<eng::Sprite>();
        sprite->image = name;
        sprite->border = {6, 6, 6, 6};
        image.sprite = sprite;
        const auto pixels = Draw(widgets);
        const Rgb middle = At(pixels, 150, 100);
        EXPECT_NEAR(middle.r, c.middle.r, 3);
        EXPECT_NEAR(middle.g, c.middle.g, 3);
        // Two pixels in from the left at mid-height: within the 6-unit border, away from the
        // corners.
        const Rgb frame = At(pixels, 52, 100);
        EXPECT_GT(frame.g, 250) << "the frame is drawn whatever the middle";
    }
}

TEST_F(GlWidgetsTest, ATextDrawsInsideItsRectWhereItIsAligned) {
    struct Case {
        eng::ui::TextAlign alignment;
        bool inLeftHalf, inRightHalf;
    };
    const Case cases[] = {
        {eng::ui::TextAlign::MiddleLeft, true, false},
        {eng::ui::TextAlign::MiddleRight, false, true},
    };
    GlWidgets widgets(content_.Path());
    auto* text = Node("Label", canvasObject_, {20, 300}, {320, 80}).AddComponent<eng::ui::Text>();
    text->text = "12";
    text->fontSize = 60;
    text->color = eng::kWhite;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text->alignment = c.alignment;
        const auto pixels = Draw(widgets);
        int left = 0, right = 0, outside = 0;
        // The scan reaches 50 pixels above and below the label's rect and across the whole screen,
        // so letters spilling out on any side are counted as outside.
        for (int y = 250; y < 430; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (At(pixels, x, y).r < 128) continue;
                const bool inside = x >= 20 && x < 340 && y >= 300 && y < 380;
                if (!inside)
                    ++outside;
                else if (x < 180)
                    ++left;
                else
                    ++right;
            }
        }
        EXPECT_EQ(left > 200, c.inLeftHalf) << left;
        EXPECT_EQ(right > 200, c.inRightHalf) << right;
        EXPECT_EQ(outside, 0);
    }
}

// The shadow is the same letters moved by its offset, under the text: shadow colour shows only where
// the moved letters are not covered by the text itself.
TEST_F(GlWidgetsTest, ATextsShadowIsItsLettersMovedByTheOffsetUnderIt) {
    GlWidgets widgets(content_.Path());
    auto* text = Node("Label", canvasObject_, {20, 300}, {320, 80}).AddComponent<eng::ui::Text>();
    text->text = "1";
    text->fontSize = 60;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    const auto countColours = [&] {
        const auto pixels = Draw(widgets);
        int white = 0, red = 0;
        for (int y = 250; y < 430; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = At(pixels, x, y);
                // A letter's edge with coverage a has green 255 × a over black and over red alike,
                // so the shadow cannot change this count. That is why the two drawings are
                // compared for equality.
                if (c.r > 200 && c.g > 200) ++white;
                if (c.r > 200 && c.g < 60) ++red;
            }
        }
        return std::array<int, 2>{white, red};
    };
    const auto plain = countColours();
    EXPECT_GT(plain[0], 100);
    EXPECT_EQ(plain[1], 0) << "a transparent shadow draws nothing";

    text->shadowColor = {1.0f, 0.0f, 0.0f, 1.0f};
    // Y counts up, so a negative offset moves the shadow down, here by 12 pixels.
    text->shadowOffset = {0.0f, -12.0f};
    const auto shadowed = countColours();
    EXPECT_EQ(shadowed[0], plain[0]) << "the text over its shadow is unchanged";
    EXPECT_GT(shadowed[1], 40) << "the shadow shows below the letters";
}

TEST_F(GlWidgetsTest, OnlyAColourOverTheWholeScreenBeforeAnythingElseIsABackdropAndItIsDrawnOnce) {
    struct Case {
        const char* what;
        eng::Vec2 bottomLeft, size;
        bool imageBelow;
        bool backdrop;
    };
    const Case cases[] = {
        {"the whole screen", {0, 0}, {kWidth, kHeight}, false, true},
        {"past every edge", {-10, -10}, {kWidth + 20, kHeight + 20}, false, true},
        {"a pixel short of the top", {0, 0}, {kWidth, kHeight - 1}, false, false},
        {"over another image", {0, 0}, {kWidth, kHeight}, true, false},
    };
    eng::ui::Image& below = ImageAt({10, 10}, {20, 20}, eng::kRed);
    // Half transparent on purpose: a backdrop need not be opaque, and a second blend would show in
    // the final pixel.
    eng::ui::Image& backdrop = ImageAt({0, 0}, {kWidth, kHeight}, {0.0f, 0.0f, 1.0f, 0.5f});
    auto* node = backdrop.GetObject().GetComponent<eng::ui::RectNode>();
    GlWidgets widgets(content_.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lower image stays in the tree in every case; disabled, it does not count as
        // something drawn before the backdrop.
        below.SetEnabled(c.imageBelow);
        node->size = c.size;
        node->SetWorldPosition(c.bottomLeft);
        widgets.Prepare(eng::World::Current());
        EXPECT_EQ(widgets.HasBackdrop(), c.backdrop);
    }

    // The last case left the lower image enabled, so the full-screen case is set up again before
    // drawing.
    below.SetEnabled(false);
    node->size = {kWidth, kHeight};
    node->SetWorldPosition({0, 0});
    target_->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    widgets.Prepare(eng::World::Current());
    ASSERT_TRUE(widgets.HasBackdrop());
    // Comes before Draw, which then leaves the backdrop out.
    widgets.DrawBackdrop();
    widgets.Draw();
    // Blended once over black; drawn again by Draw it would be 191.
    EXPECT_NEAR(At(target_->ReadPixels(), 180, 320).b, 128, 3);
}

TEST_F(GlWidgetsTest, WhatALaterOpaqueImageCoversIsLeftOutAndTheRestShowsOnce) {
    // Half red under an opaque green square, then half blue across the square's right edge.
    ImageAt({20, 20}, {320, 600}, {1.0f, 0.0f, 0.0f, 0.5f});
    eng::ui::Image& cover = ImageAt({100, 200}, {100, 100}, eng::kGreen);
    ImageAt({150, 250}, {100, 100}, {0.0f, 0.0f, 1.0f, 0.5f});
    GlWidgets widgets(content_.Path());
    struct Case {
        const char* what;
        int x, y;
        Rgb want;
    };
    // Half red over black is 128. If the pieces left around the square overlapped, red would blend
    // twice there and read 191. Blue over the green square halves it to 128; beside the square it
    // halves the red to 64.
    const Case cases[] = {
        {"left of the square", 90, 250, {128, 0, 0}},
        {"right of it", 210, 220, {128, 0, 0}},
        {"below it", 150, 190, {128, 0, 0}},
        {"above it", 120, 310, {128, 0, 0}},
        {"the square", 120, 220, {0, 255, 0}},
        {"blue over the square", 175, 275, {0, 128, 128}},
        {"blue beside the square", 225, 275, {64, 0, 128}},
    };
    const auto pixels = Draw(widgets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb got = At(pixels, c.x, c.y);
        EXPECT_NEAR(got.r, c.want.r, 3);
        EXPECT_NEAR(got.g, c.want.g, 3);
        EXPECT_NEAR(got.b, c.want.b, 3);
    }
    // The opaque square covers only part of the screen, so whatever was drawn before the widgets
    // can still be seen.
    EXPECT_FALSE(widgets.HidesPicture());

    auto* node = cover.GetObject().GetComponent<eng::ui::RectNode>();
    node->size = {kWidth, kHeight};
    node->SetWorldPosition({0, 0});
    // HidesPicture takes no world, so every change to the nodes is followed by a Prepare before it
    // is asked again. Enlarged to the whole screen, the opaque cover is enough, even with the
    // translucent blue drawn over it.
    widgets.Prepare(eng::World::Current());
    EXPECT_TRUE(widgets.HidesPicture());
    cover.color.a = 0.99f;
    widgets.Prepare(eng::World::Current());
    EXPECT_FALSE(widgets.HidesPicture()) << "see-through";
}

TEST_F(GlWidgetsTest, ALabelSitsInTheUpperLeftOfItsStripCountedFromTheTop) {
    GlWidgets widgets(content_.Path());
    target_->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    widgets.Prepare(eng::World::Current());
    // The label goes in between Prepare and Draw. Its strip is given from the top left, y down,
    // unlike the nodes: x 10 to 310, 100 to 130 from the top. The canvas holds no widgets, so
    // every lit pixel belongs to the label.
    widgets.Label("8.8 ms", {10, 100}, {300, 30}, 30, eng::kWhite);
    widgets.Draw();
    const auto pixels = target_->ReadPixels();
    int inside = 0, outside = 0, leftQuarter = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (At(pixels, x, y).r < 128) continue;
            // Turns y up into a distance from the top: y = 539 becomes 100, the strip's first row.
            const int fromTop = kHeight - 1 - y;
            if (x >= 10 && x < 310 && fromTop >= 100 && fromTop < 130) {
                ++inside;
                // 85 is the strip's left edge plus a quarter of its width, 10 + 300 / 4.
                if (x < 85) ++leftQuarter;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_GT(leftQuarter, 50) << "aligned left, not centred";
    EXPECT_EQ(outside, 0);
}

}  // namespace gl_widgets_test
}  // namespace vantrel::app
