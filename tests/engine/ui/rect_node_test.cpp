/*
 * Checks how a canvas turns a screen size into a scale, and how a node's anchors, pivot, offset,
 * size and parent chain become corners in screen pixels. The fixture starts at the reference
 * resolution, where a unit is a pixel; tests that change the screen size do so before they read
 * positions. Writes go straight into the node's fields and the results are read back at once,
 * without a world step. The last test stands apart from the fixture and covers the limits of an
 * image's fill amount.
 */
#include "engine/ui/rect_node.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

using eng::Vec2;
using eng::ui::Canvas;
using eng::ui::RectNode;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A canvas at the reference resolution with one child node.
class RectNodeTest : public ::testing::Test {
  public:
    RectNodeTest() {
        eng::Input::Current().SetScreenSize(1080, 1920);
        canvas = canvasObject.AddComponent<Canvas>();
        node = nodeObject.AddComponent<RectNode>();
    }

    testsupport::TestWorld world;
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    eng::SceneObject& nodeObject = eng::CreateObject("Node", &canvasObject);
    Canvas* canvas = nullptr;
    RectNode* node = nullptr;
};

TEST_F(RectNodeTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f}, {540, 960, 0.0f, 0.5f}, {2160, 1920, 0.0f, 2.0f},  // width decides
        {2160, 1920, 1.0f, 1.0f},                                                    // height decides
        {2160, 960, 0.5f, 1.0f},  // twice as wide, half as high: they cancel on the log scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        eng::Input::Current().SetScreenSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        // The canvas size is the screen measured in canvas units: 540 × 960 at scale 0.5 is 1080 ×
        // 1920 again, while 2160 × 960 at scale 1 stays 2160 × 960.
        ExpectNear(canvas->Size(), Vec2(c.width / c.scale, c.height / c.scale));
    }
}

TEST_F(RectNodeTest, AnchorsPivotAndSizePlaceTheCornersOnTheScreen) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
        Vec2 bottomLeft, topRight;
    };
    // Size is added to the span between the anchors. The inset case spans the whole canvas, so its
    // width is 1080 - 40 = 1040 and its height 1920 - 80 = 1840, centred. With equal anchors the
    // span is zero and size is the plain extent: centred on 540, a width of 100 runs from 490 to
    // 590.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 200}, {490, 860}, {590, 1060}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 200}, {500, 840}, {600, 1040}},
        {"bottom-left pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 200},
         {540, 960},
         {640, 1160}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 200}, {980, 1720}, {1080, 1920}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40}, {1060, 1880}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {0, 30}, {1080, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One node serves all the cases, so the five fields are all set again each time; one left
        // out would carry over from the case before.
        node->anchorMin = c.anchorMin;
        node->anchorMax = c.anchorMax;
        node->pivot = c.pivot;
        node->anchoredPosition = c.anchoredPosition;
        node->size = c.size;
        // Corners run clockwise from the bottom-left: bottom-left, top-left, top-right,
        // bottom-right. Other tests rely on this order when they take corner 2 minus corner 0 as
        // the extent.
        const std::array<Vec2, 4> corners = node->WorldCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[1], Vec2(c.bottomLeft.x, c.topRight.y));
        ExpectNear(corners[2], c.topRight);
        ExpectNear(corners[3], Vec2(c.topRight.x, c.bottomLeft.y));
    }
}

TEST_F(RectNodeTest, ScreensAndParentScalesCarryDownTheTree) {
    eng::Input::Current().SetScreenSize(540, 960);  // half the reference
    node->size = {200, 400};
    node->SetLocalScale({1, 0.5f});
    RectNode* child = eng::CreateObject("Child", &nodeObject).AddComponent<RectNode>();
    child->anchorMin = child->anchorMax = {0.5f, 1};
    child->anchoredPosition = {0, -100};
    child->size = {20, 20};

    const std::array<Vec2, 4> parent = node->WorldCorners();
    ExpectNear(parent[0], {220, 430});  // 100 × 100 pixels around the centre (270, 480)
    ExpectNear(parent[2], {320, 530});
    // 100 units below the parent's top edge: 50 pixels down, then halved by the parent's y scale.
    ExpectNear(child->WorldPosition(), {270, 530 - 25});
    const std::array<Vec2, 4> corners = child->WorldCorners();
    // The child inherits both scales: its 20 units become 20 × 0.5 = 10 pixels wide and 20 × 0.5 ×
    // 0.5 = 5 pixels high.
    ExpectNear(corners[2] - corners[0], {10, 5});
}

TEST_F(RectNodeTest, SettingTheWorldPositionMovesTheAnchoredPosition) {
    node->anchorMin = {0, 0};
    node->anchorMax = {0, 0};
    node->SetLocalScale({2, 2});
    RectNode* child = eng::CreateObject("Child", &nodeObject).AddComponent<RectNode>();
    child->anchoredPosition = {5, 5};

    // Passing back the current x while changing y shows that the conversion to the parent's units
    // and back leaves an unchanged axis where it was.
    child->SetWorldPosition({child->WorldPosition().x, 100});
    EXPECT_NEAR(child->WorldPosition().y, 100, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition.x, 5, 1e-4f) << "x is kept";
    // The parent's pivot sits at screen y 0, its scale doubles: 100 pixels are 50 units.
    EXPECT_NEAR(child->anchoredPosition.y, 50, 1e-4f);
}

TEST_F(RectNodeTest, ANodeShowsOnlyWhileItsObjectIsActiveInTheHierarchy) {
    EXPECT_TRUE(node->IsShown());
    canvasObject.SetActive(false);
    EXPECT_FALSE(node->IsShown());
    // The canvas is switched on again first, so that the next check depends on the node's own
    // object alone.
    canvasObject.SetActive(true);
    nodeObject.SetActive(false);
    EXPECT_FALSE(node->IsShown());
}

TEST(ImageTest, FillAmountsStayBetweenEmptyAndFull) {
    testsupport::TestWorld world;
    auto* image = eng::CreateObject("Image").AddComponent<eng::ui::Image>();
    // Values out of range are clamped. NaN needs its own case because comparisons with it are
    // false, so a plain clamp would let it through; here it has to read back as empty.
    const struct {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.read) << c.set;
    }
}

}  // namespace
