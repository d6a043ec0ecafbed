/*
 * Drives a scrolling list with scripted touches and wheel turns and checks how far its content
 * moves, glides and springs back, and which drags pass to the parent instead. Tests queue input in
 * a fake source, and the next world step polls it, so a step is needed after each gesture part
 * before results are read. Positions are given in reference units and converted to pixels on the
 * way in, which lets the same expectations hold on both screen sizes. A final test checks that
 * canvas coordinates stay the same across screens.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "support/test_world.h"

namespace scroll_view_test {

using eng::Vec2;
using eng::ui::LayoutGroup;
using eng::ui::PointerData;
using eng::ui::RectNode;
using eng::ui::ScrollView;

class Fingers final : public eng::IInputSource {
  public:
    void Poll(std::int64_t, eng::InputFrame& out) override {
        // The swap hands over the queued events and leaves the frame's former contents in the
        // queue, so the clear is needed to keep those from being delivered on the next poll.
        out.touches.swap(pending_);
        pending_.clear();
        out.wheelNotches = notches_;
        out.wheelPosition = wheelAt_;
        // A wheel turn is reported for one poll; without the reset it would scroll again on each
        // later step. The position may stay, as zero notches turn nothing.
        notches_ = 0.0f;
    }
    void Down(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Began, at}); }
    void Move(Vec2 to) { pending_.push_back({0, eng::TouchEventKind::Moved, to}); }
    void Up(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Ended, at}); }
    void Wheel(Vec2 at, float notches) {
        wheelAt_ = at;
        notches_ = notches;
    }

  private:
    std::vector<eng::TouchEvent> pending_;
    Vec2 wheelAt_{0.0f, 0.0f};
    float notches_ = 0.0f;
};

// What a carousel behind the list would be: it keeps the drags it is given.
class ParentDrags final : public eng::Component,
                          public eng::ui::IBeginDragHandler,
                          public eng::ui::IDragHandler {
  public:
    void OnBeginDrag(const PointerData&) override { ++begun; }
    // Adding up the deltas lets a test check the whole drag, including the first frame, rather
    // than its last step.
    void OnDrag(const PointerData& data) override { viewportMoved += data.viewportDelta; }
    int begun = 0;
    Vec2 viewportMoved{0.0f, 0.0f};
};

// A 600 × 800 viewport in the middle of a 1080-wide canvas, holding a list of ten 200-high rows
// (2000 units with padding 0): the list can scroll by 1200.
class ScrollViewTest : public ::testing::TestWithParam<Vec2> {
  public:
    ScrollViewTest() {
        eng::Input::Current().SetScreenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        world.Engine().GetInput().SetSource(&fingers);
        canvasObject.AddComponent<eng::ui::Canvas>();
        parent = parentObject.AddComponent<ParentDrags>();
        parentObject.AddComponent<RectNode>()->size = {1080, 1920};
        auto* view = viewObject.AddComponent<RectNode>();
        view->size = {600, 800};
        viewObject.AddComponent<eng::ui::Image>();
        scroll = viewObject.AddComponent<ScrollView>();
        content = contentObject.AddComponent<RectNode>();
        // The content is stretched across the viewport's top edge and hangs from its own top. An
        // anchored y of 0 therefore shows the start of the list, and a growing y moves the content
        // up to show what lies below. The zero size adds nothing to the viewport's width, and the
        // height comes from the group's fitContent.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->size = {0, 0};
        auto* group = contentObject.AddComponent<LayoutGroup>();
        group->fitContent = true;
        for (int i = 0; i < 10; ++i) {
            eng::SceneObject& row = eng::CreateObject("Row", &contentObject);
            row.AddComponent<RectNode>()->size = {600, 200};
            row.AddComponent<eng::ui::Image>();
        }
        scroll->content = content;
    }
    // Both screens have the reference's 9:16 shape, so width and height give the same ratio and
    // the width alone is enough: 540 / 1080 = 0.5. A screen of another shape would need the
    // canvas's own scale.
    float Scale() const { return GetParam().x / 1080.0f; }
    // A point given in reference units from the canvas's bottom-left, on this screen.
    Vec2 At(Vec2 reference) const { return reference * Scale(); }
    // Takes frames + 2 world steps: one for the touch, one for each move and one for the release.
    // The finger lifts where the last move ended, so the release adds no distance. Five frames of
    // 40 units drag 200 units in all.
    void Swipe(Vec2 from, Vec2 step, int frames) {
        fingers.Down(At(from));
        world.Step();
        Vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            fingers.Move(At(at));
            world.Step();
        }
        fingers.Up(At(at));
        world.Step();
    }
    // A held finger can have no velocity either, so rest also requires that the drag is over.
    bool Settled() const { return scroll->Velocity().y == 0.0f && !scroll->IsDragging(); }

    testsupport::TestWorld world;
    Fingers fingers;
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    eng::SceneObject& parentObject = eng::CreateObject("Carousel", &canvasObject);
    eng::SceneObject& viewObject = eng::CreateObject("Viewport", &parentObject);
    eng::SceneObject& contentObject = eng::CreateObject("Content", &viewObject);
    ParentDrags* parent = nullptr;
    ScrollView* scroll = nullptr;
    RectNode* content = nullptr;
};

TEST_P(ScrollViewTest, TheContentFitsItsRowsAndStartsInBounds) {
    EXPECT_NEAR(content->RectSize().y, 2000.0f, 1e-3f);
    EXPECT_NEAR(scroll->BoundsOffset().y, 0.0f, 1e-3f);
}

TEST_P(ScrollViewTest, ADragMovesTheContentByTheSameReferenceUnitsOnEveryScreen) {
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    fingers.Down(At(centre));
    world.Step();
    fingers.Move(At(centre + Vec2{0, 300}));
    world.Step();
    // On the 540-wide screen the finger travels 150 pixels, yet the content still moves 300 units.
    // The full distance counts, with nothing taken off for the drag threshold.
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 0.01f);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_EQ(parent->begun, 0);
    fingers.Up(At(centre + Vec2{0, 300}));
    world.Step();
}

TEST_P(ScrollViewTest, AFlickGlidesOnAndComesToRestInsideTheBounds) {
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    Swipe(centre, {0, 40}, 5);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    ASSERT_TRUE(world.RunUntil([this] { return Settled(); }, 600));
    // The drag itself covers 200 units, so this passes only if the list went on moving after the
    // finger had left.
    EXPECT_GT(content->anchoredPosition.y, released + 50.0f);
    EXPECT_GE(content->anchoredPosition.y, 0.0f);
    EXPECT_LE(content->anchoredPosition.y, 1200.0f + 1e-3f);
}

TEST_P(ScrollViewTest, PulledPastTheTopItSpringsBack) {
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    fingers.Down(At(centre));
    world.Step();
    fingers.Move(At(centre - Vec2{0, 400}));
    world.Step();
    // The pull shows less than the finger moved.
    EXPECT_LT(content->anchoredPosition.y, 0.0f);
    // Strictly between the two limits: the content follows the finger past its end, but with
    // resistance.
    EXPECT_GT(content->anchoredPosition.y, -400.0f);
    fingers.Up(At(centre - Vec2{0, 400}));
    world.Step();
    ASSERT_TRUE(world.RunUntil([this] { return Settled(); }, 600));
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
}

TEST_P(ScrollViewTest, ASidewaysDragGoesToTheParentWithItsViewportDelta) {
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    Swipe(centre, {54, 0}, 4);
    EXPECT_EQ(parent->begun, 1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    // 216 of 1080 reference units wide is a fifth of the screen, whatever its size; the threshold's
    // first frame is part of it.
    EXPECT_NEAR(parent->viewportMoved.x, 0.2f, 1e-4f);
}

TEST_P(ScrollViewTest, WithVerticalScrollingOffEveryDragGoesUpTheChain) {
    scroll->vertical = false;
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    Swipe(centre, {0, 60}, 3);
    // The swipe is vertical, so it is the switched-off flag and not the direction that sends the
    // drag to the parent, and it begins there once for the whole gesture.
    EXPECT_EQ(parent->begun, 1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_P(ScrollViewTest, TheMouseWheelOverTheListScrollsItByTheSameReferenceUnitsWithinItsEnds) {
    struct Turn {
        float notches;
        bool overTheList;
        float expected;
    };
    struct Case {
        const char* name;
        bool vertical;
        std::vector<Turn> turns;
    };
    // Negative notches raise the content's y and positive ones lower it. Turns within a case add
    // up: -2 and then 1 leave the list one step from the top. The far ends clamp to 0 and 1200;
    // the -20 case can reach 1200 only while kWheelStep is at least 60.
    const Case cases[] = {
        {"toward the player shows what lies below", true, {{-2, true, 2 * ScrollView::kWheelStep}}},
        {"and away again what lies above",
         true,
         {{-2, true, 2 * ScrollView::kWheelStep}, {1, true, ScrollView::kWheelStep}}},
        {"never past the top", true, {{3, true, 0}}},
        {"never past the bottom", true, {{-20, true, 1200}}},
        {"beside the list nothing moves", true, {{-2, false, 0}}},
        {"a list that does not scroll keeps still", false, {{-2, true, 0}}},
    };
    const Vec2 centre = viewObject.GetComponent<RectNode>()->CanvasPosition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->anchoredPosition = {0, 0};
        scroll->vertical = c.vertical;
        for (const Turn& turn : c.turns) {
            // The viewport covers x 240 to 840 and y 560 to 1360 in reference units, so (40, 40)
            // is on the canvas but beside the list.
            fingers.Wheel(At(turn.overTheList ? centre : Vec2{40, 40}), turn.notches);
            world.Step();
            EXPECT_NEAR(content->anchoredPosition.y, turn.expected, 1e-3f);
            // A wheel turn is applied in full within its step and leaves no glide behind, so the
            // next turn or case starts from rest.
            EXPECT_EQ(scroll->Velocity().y, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, ScrollViewTest, ::testing::Values(Vec2{1080, 1920}, Vec2{540, 960}));

TEST(CanvasPosition, IsTheSameReferencePointOnEveryScreen) {
    testsupport::TestWorld world;
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    canvasObject.AddComponent<eng::ui::Canvas>();
    eng::SceneObject& nodeObject = eng::CreateObject("Node", &canvasObject);
    auto* node = nodeObject.AddComponent<RectNode>();
    // With both anchors at the canvas's bottom-left corner, the anchored position and the canvas
    // position are the same numbers, which makes the expected values below direct.
    node->anchorMin = node->anchorMax = {0, 0};
    node->anchoredPosition = {300, 500};
    for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{720, 1280}, Vec2{2160, 3840}}) {
        eng::Input::Current().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_NEAR(node->CanvasPosition().x, 300.0f, 1e-3f) << screen.x;
        EXPECT_NEAR(node->CanvasPosition().y, 500.0f, 1e-3f) << screen.x;
        node->SetCanvasPosition({100, 200});
        EXPECT_NEAR(node->anchoredPosition.x, 100.0f, 1e-3f) << screen.x;
        // Undoes the move made through SetCanvasPosition, since the next screen size expects the
        // node at its starting point.
        node->anchoredPosition = {300, 500};
    }
}

}  // namespace scroll_view_test
