/*
 * Checks where a layout group puts its children, how text is measured, and how a font that cannot
 * be loaded reports itself. The layout tests configure the fixture's group, add children through a
 * helper and compare screen corners with positions worked out by hand. The screen equals the
 * reference resolution, so one layout unit is one pixel, and y grows upwards. The text tests
 * mostly compare measurements with one another or with a rectangle, so they need no table of glyph
 * widths.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace layout_and_text_test {

using eng::Vec2;
using eng::ui::LayoutGroup;
using eng::ui::RectNode;

// A 400 × 600 group in the middle of a reference-resolution canvas: its top-left corner is at
// screen (340, 1260).
class LayoutTest : public ::testing::Test {
  public:
    LayoutTest() {
        eng::Input::Current().SetScreenSize(1080, 1920);
        canvasObject.AddComponent<eng::ui::Canvas>();
        groupObject.AddComponent<RectNode>()->size = {400, 600};
        group = groupObject.AddComponent<LayoutGroup>();
    }
    // Children take their slots in the order of these calls, so a test must create them in the
    // order it expects to see them.
    RectNode& Child(Vec2 size) {
        eng::SceneObject& object = eng::CreateObject("Child", &groupObject);
        auto* node = object.AddComponent<RectNode>();
        node->size = size;
        // Ignored inside the group.
        node->anchoredPosition = {999, 999};
        node->anchorMin = {0, 0};
        return *node;
    }
    static Vec2 TopLeft(const RectNode& node) { return node.WorldCorners()[1]; }

    testsupport::TestWorld world;
    // Members initialise in declaration order: the world is built before the objects, and the
    // canvas reference is bound before the group names it as parent.
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    eng::SceneObject& groupObject = eng::CreateObject("Group", &canvasObject);
    LayoutGroup* group = nullptr;
};

void ExpectAt(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(LayoutTest, AVerticalListStacksFromTheTopInsideThePadding) {
    group->spacing = 10;
    group->padding = {20, 30, 40, 0};  // left, right, top, bottom
    group->childAlignment = {0, 0};
    RectNode& a = Child({100, 50});
    RectNode& b = Child({200, 60});
    RectNode& c = Child({300, 70});
    // The first corner is 340 + 20 and 1260 - 40. Each following top is the previous one less that
    // row's height and the spacing: 1220 - 50 - 10 = 1160, then 1160 - 60 - 10 = 1090.
    ExpectAt(TopLeft(a), {360, 1220});
    ExpectAt(TopLeft(b), {360, 1160});
    ExpectAt(TopLeft(c), {360, 1090});
    ExpectAt(c.RectSize(), {300, 70});

    // No world step runs before the next read, so the group must already account for the hidden
    // child when the corners are asked for.
    b.GetObject().SetActive(false);
    SCOPED_TRACE("a hidden child takes no slot");
    ExpectAt(TopLeft(c), {360, 1160});
}

TEST_F(LayoutTest, AHorizontalRowCentresInTheFreeSpace) {
    group->kind = LayoutGroup::Kind::Horizontal;
    group->spacing = 20;
    group->childAlignment = {0.5f, 0.5f};
    RectNode& a = Child({100, 100});
    RectNode& b = Child({160, 40});
    // The run is 280 wide: 60 free on each side; each child centred on the row's height.
    ExpectAt(TopLeft(a), {400, 1010});
    // b starts after a's width and one spacing, 400 + 100 + 20 = 520. Its top is half its own
    // height above the row's centre line, 960 + 20 = 980.
    ExpectAt(TopLeft(b), {520, 980});
    const std::array<Vec2, 4> corners = b.WorldCorners();
    ExpectAt(corners[2] - corners[0], {160, 40});
}

TEST_F(LayoutTest, AGridFillsRowsOfCells) {
    group->kind = LayoutGroup::Kind::Grid;
    group->cellSize = {120, 100};
    group->spacing = 10;
    group->childAlignment = {0, 0};
    std::vector<RectNode*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&Child({1, 1}));
    // 400 wide holds three 120-unit cells with their spacing.
    ExpectAt(TopLeft(*cells[0]), {340, 1260});
    // Columns are 120 + 10 apart, so the third starts at 340 + 260 = 600. A fourth would need 510
    // units of width, so index 3 wraps one row down, to 1260 - 110 = 1150.
    ExpectAt(TopLeft(*cells[2]), {600, 1260});
    ExpectAt(TopLeft(*cells[3]), {340, 1150});
    SCOPED_TRACE("a cell's size, not the child's");
    ExpectAt(cells[3]->RectSize(), {120, 100});
}

TEST(TextMetricsTest, WidthGrowsWithLengthAndSize) {
    const Vec2 one = eng::ui::MeasureText("Level 1", 48);
    const Vec2 longer = eng::ui::MeasureText("Level 100", 48);
    const Vec2 bigger = eng::ui::MeasureText("Level 1", 96);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(longer.x, one.x);
    EXPECT_NEAR(bigger.x, 2.0f * one.x, 1e-3f);
    EXPECT_FLOAT_EQ(one.y, 48.0f);
    EXPECT_FLOAT_EQ(eng::ui::MeasureText("", 48).x, 0.0f);
    // The two escaped bytes are one character in UTF-8, so the measurement has to decode the text
    // and find a width for a character outside ASCII.
    EXPECT_GT(eng::ui::MeasureText("2\xC3\x97", 48).x, eng::ui::MeasureText("2", 48).x)
        << "the multiplication sign has a width";
}

TEST(TextMetricsTest, ATextThatDoesNotFitItsRectIsReported) {
    struct Case {
        const char* text;
        float fontSize;
        Vec2 rect;
        bool fits;
    };
    // A line is as high as the font size. Two lines at 48 need 96, which fits 100 but not 90; two
    // at 64 need 128, which fits 130, so the last case can fail by its width alone.
    const Case cases[] = {
        {"Next", 64, {400, 100}, true},
        {"Next Free Skin:", 64, {400, 100}, false},  // too wide
        {"Next", 120, {400, 100}, false},            // too tall
        {"Ball\nSkins", 48, {400, 100}, true},       // two lines as wide as the longer
        {"Ball\nSkins", 48, {400, 90}, false},       // two lines need twice the height
        {"Shooter\nSkins", 64, {230, 130}, false},   // the first line is the wider one
    };
    testsupport::TestWorld world;
    eng::SceneObject& object = eng::CreateObject("Label");
    auto* node = object.AddComponent<RectNode>();
    auto* text = object.AddComponent<eng::ui::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        node->size = c.rect;
        text->text = c.text;
        text->fontSize = c.fontSize;
        EXPECT_EQ(eng::ui::TextFits(*text), c.fits);
    }
}

TEST(TextMetricsTest, AMissingFontNamesItsPath) {
    try {
        eng::ui::Font font("/no/such/Font.ttf");
        FAIL() << "loaded a font that is not there";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/Font.ttf"), std::string::npos) << error.what();
    }
}

}  // namespace layout_and_text_test
