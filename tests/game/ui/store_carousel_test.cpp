/*
 * Tests the store's swipeable pages together with the selector above them and the lists inside
 * them, on a small hand-built hierarchy. Input comes in three ways: drags given to the glider,
 * sections clicked on the slider, and drags on a list that the lender passes on. The fixture steps
 * the world, traces the carousel's position frame by frame and collects tab reports, move starts
 * and snaps. Tests bring the carousel to a known place, call Forget, act, and then compare these
 * records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/skins/skin_types.h"
#include "game/ui/store/store_tab_glider.h"
#include "game/ui/store/tab_slider.h"
#include "game/ui/store/tools/drag_lender.h"
#include "game/ui/ui_fx_events.h"
#include "support/test_world.h"

namespace quellon::ui_testing {
namespace store_carousel_test {
namespace {

using eng::Vec2;
using eng::ui::PointerData;
using eng::ui::RectNode;
using Vantrel::UI::Store::StoreTabGlider;
using Vantrel::UI::Store::TabSlider;

// A finger movement that gives the carousel this speed (reference units a second).
float ViewportFor(float speed) {
    // Undoes the glider's drag gain, so cases can be written as speeds. A speed of 0 gives a
    // finger that does not move at all.
    return speed / StoreTabGlider::kDragGain;
}

RectNode& Node(eng::SceneObject& object, Vec2 at, Vec2 size) {
    RectNode& node = *object.AddComponent<RectNode>();
    node.anchoredPosition = at;
    node.size = size;
    return node;
}

// A carousel on a phone of each shape at 60 frames a second: stops at -1620 (pool), -540 (shooter) and
// 540 (ball) on the canvas, its selector's stops 300 apart, and one list whose drags it lends. Every
// tab report, start of a move and snap is recorded.
class StoreCarouselTest : public ::testing::TestWithParam<Vec2> {
  protected:
    // The screen size is set before the canvas is added, so the layout starts from the tested
    // phone's shape. The glider gets its stops, moving root, slider and lists before Initialize,
    // and MoveToDefault comes after that.
    StoreCarouselTest() {
        eng::Input::Current().SetScreenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        canvasObject.AddComponent<eng::ui::Canvas>();
        Node(gliderObject, {0, 0}, {1080, 1200});
        glider = gliderObject.AddComponent<StoreTabGlider>();
        // Local positions from left to right: pool, shooter, ball. The canvas centre lies at 540,
        // so 0 becomes 540 for the ball tab and -2160 becomes -1620 for the pool tab.
        for (float x : {-2160.0f, -1080.0f, 0.0f})
            glider->horizontalContentLockingRoots.push_back(
                &Node(eng::CreateObject("Stop", &gliderObject), {x, 0}, {0, 0}));
        glider->contentMovementSliderRoot = &Node(movingObject, {0, 0}, {0, 0});
        Node(sliderObject, {0, 800}, {900, 170});
        slider = sliderObject.AddComponent<TabSlider>();
        // The selector runs the other way round: section 0 at -300 is the ball tab and section 2
        // at 300 the pool tab, so the marker moves right while the pages move left.
        for (float x : {-300.0f, 0.0f, 300.0f})
            slider->horizontalContentLockingRoots.push_back(
                &Node(eng::CreateObject("Stop", &sliderObject), {x, 0}, {0, 0}));
        eng::SceneObject& marker = eng::CreateObject("Marker", &sliderObject);
        slider->contentMovementSliderRoot = &Node(marker, {-300, 0}, {300, 170});
        slider->buttonLabel = marker.AddComponent<eng::ui::Text>();
        glider->controlSlider = slider;

        Node(listObject, {0, 0}, {920, 1000});
        scroll = listObject.AddComponent<eng::ui::ScrollView>();
        RectNode& content = Node(contentObject, {0, 0}, {0, 0});
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        contentObject.AddComponent<eng::ui::LayoutGroup>()->fitContent = true;
        // Ten rows of 300 come to 3000 units in a list 1000 high, which leaves room to scroll.
        // With content that fits, an upward drag might not move the list and the lending test
        // would prove nothing.
        for (int i = 0; i < 10; ++i)
            Node(eng::CreateObject("Row", &contentObject), {0, 0}, {920, 300});
        scroll->content = &content;
        // One list stands in for the lists of all three tabs, so switching interaction on or off
        // shows on this single scroll view.
        glider->scrolls = {scroll, scroll, scroll};
        lender = listObject.AddComponent<Vantrel::UI::Store::Tools::DragLender>();
        lender->toLendTheDrag = glider;
        lender->toScrollRect = scroll;

        glider->Initialize([this](SkinTypes type) { reports.push_back(type); }, [this] { ++moves; });
        glider->MoveToDefault();
        snapped = UIFxEvents::OnUIScrollSnap.Subscribe([this](int tab) { snaps.push_back(tab); });
        world.Step();
        // Drops whatever the set-up itself reported or moved, so a test's counts begin at zero.
        Forget();
    }

    float X() const { return glider->contentMovementSliderRoot->CanvasPosition().x; }
    void Place(float x) { glider->contentMovementSliderRoot->SetCanvasPosition({x, 960}); }
    void Forget() {
        reports.clear();
        snaps.clear();
        moves = 0;
        trace.clear();
    }
    // A drag over the carousel that moves the finger sideways by `viewport` of the screen per frame.
    void Swipe(float viewport, int frames) {
        PointerData data;
        data.pressViewportPosition = {0.5f, 0.5f};
        data.viewportPosition = data.pressViewportPosition;
        glider->OnBeginDrag(data);
        for (int i = 0; i < frames; ++i) {
            data.viewportPosition.x += viewport;
            glider->OnDrag(data);
            // No step follows the last movement, so the release comes with that movement's speed
            // still whole. Six frames of swiping therefore take five world steps, and a swipe of
            // one frame takes none.
            if (i + 1 < frames) Step();
        }
        glider->OnEndDrag(data);
    }
    void Step() {
        world.Step();
        // One entry per frame, which the tests use as a frame count. Stepping the world directly
        // leaves no entry, so use this method wherever the trace is checked afterwards.
        trace.push_back(X());
    }
    // Compares exactly, without a tolerance: a carousel that has snapped is placed on the stop's
    // own value, and one that merely came close does not count as resting there.
    bool OnAStop() const {
        for (SkinTypes type : {SkinTypes::BallSkin, SkinTypes::ShooterSkin, SkinTypes::PoolSkin})
            if (X() == glider->Stop(type)) return true;
        return false;
    }
    // Steps until the carousel rests on a tab; false if it never does.
    bool Settle() {
        // Steps before it looks, so even a carousel already at rest is given one frame to start
        // moving. The limit of 1200 frames is 20 seconds. Zero speed alone would not do, as a held
        // finger can also stop the carousel between two tabs.
        for (int frame = 0; frame < 1200; ++frame) {
            Step();
            if (!glider->IsOnTheMove() && glider->CurrentVelocity() == 0.0f && OnAStop()) return true;
        }
        return false;
    }

    // Members are built in this order, so the world comes before the objects and each parent
    // before its children. The snap subscription stands last and is thus destroyed first, while
    // the list its callback fills still exists.
    testsupport::TestWorld world;
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    eng::SceneObject& gliderObject = eng::CreateObject("Carousel", &canvasObject);
    eng::SceneObject& movingObject = eng::CreateObject("Pages", &gliderObject);
    eng::SceneObject& sliderObject = eng::CreateObject("Selector", &canvasObject);
    eng::SceneObject& listObject = eng::CreateObject("List", &movingObject);
    eng::SceneObject& contentObject = eng::CreateObject("Content", &listObject);
    StoreTabGlider* glider = nullptr;
    TabSlider* slider = nullptr;
    eng::ui::ScrollView* scroll = nullptr;
    Vantrel::UI::Store::Tools::DragLender* lender = nullptr;
    std::vector<SkinTypes> reports;
    std::vector<int> snaps;
    int moves = 0;
    std::vector<float> trace;
    eng::Subscription snapped;
};

// Where a swipe leaves the carousel between two tabs: at rest (the finger held until the speed was
// gone) or still drifting at its least speed.
struct BetweenTabsCase {
    const char* name;
    SkinTypes near;
    // In reference units from the stop of the tab in near; positive leads toward the ball tab,
    // negative toward the pool tab. The speed has the same sign rule, so -100 from an offset of
    // 380 heads back to the shooter tab.
    float offset;
    float speed;
    SkinTypes reached;
};

TEST_P(StoreCarouselTest, ASwipeEndingBetweenTabsEndsOnATabSnappingOntoItFromWithin25) {
    // Neighbouring stops are 1080 apart, so the middle is at 540. From rest, 520 past the shooter
    // tab is still nearer to it, while 560 leaves 520 to the ball tab and ends there.
    const BetweenTabsCase cases[] = {
        {"at rest just past the shooter tab", SkinTypes::ShooterSkin, 200, 0, SkinTypes::ShooterSkin},
        {"at rest just short of the shooter tab", SkinTypes::ShooterSkin, -200, 0, SkinTypes::ShooterSkin},
        {"at rest short of the middle", SkinTypes::ShooterSkin, 520, 0, SkinTypes::ShooterSkin},
        {"at rest past the middle", SkinTypes::ShooterSkin, 560, 0, SkinTypes::BallSkin},
        {"at rest near the pool tab", SkinTypes::PoolSkin, 300, 0, SkinTypes::PoolSkin},
        {"drifting toward the nearer tab", SkinTypes::ShooterSkin, 380, -100, SkinTypes::ShooterSkin},
        {"drifting toward the nearer end tab", SkinTypes::PoolSkin, 400, -100, SkinTypes::PoolSkin},
        // Magnetism never outweighs the least speed: a drift goes on to the tab it heads for.
        {"drifting away from the nearer tab", SkinTypes::ShooterSkin, 200, 100, SkinTypes::BallSkin},
    };
    for (const BetweenTabsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(glider->Stop(c.near) + c.offset);
        Forget();
        Swipe(ViewportFor(c.speed), 1);
        ASSERT_TRUE(Settle());
        const float stop = glider->Stop(c.reached);
        EXPECT_EQ(X(), stop);
        EXPECT_EQ(glider->CurrentType(), c.reached);
        // The snap: once a frame's travel brings it within 25, straight onto the stop.
        const auto landed = std::find(trace.begin(), trace.end(), stop);
        // Both earlier trace entries are read below, so the landing must not be among the first
        // two frames.
        ASSERT_GE(landed - trace.begin(), 2);
        ASSERT_NE(landed, trace.end());
        const float before = std::abs(*(landed - 1) - stop);
        const float travel = std::abs(*(landed - 1) - *(landed - 2));
        EXPECT_GT(before, 0.0f);
        // Takes the last frame's travel as the next one's. From 30 away at 10 a frame, the next
        // frame would reach 20, inside the 25, so a snap is due; from 40 away it would reach 30
        // and a snap there would be too early.
        EXPECT_LT(before - travel, StoreTabGlider::kSnapDistance);
        EXPECT_EQ(moves, 1);
        EXPECT_EQ(reports, std::vector<SkinTypes>{c.reached});
    }
}

TEST_P(StoreCarouselTest, ASectionGlidesToItsTabAndReportsItOnceTheStopIsReached) {
    struct Case {
        const char* name;
        int from;
        int section;
        SkinTypes reached;
        const char* label;
    };
    const Case cases[] = {
        {"ball to shooter", 0, 1, SkinTypes::ShooterSkin, "Shooter\nSkins"},
        {"ball to pool", 0, 2, SkinTypes::PoolSkin, "Pool\nSkins"},
        {"pool to ball", 2, 0, SkinTypes::BallSkin, "Ball\nSkins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first travels to its starting tab and then clears the records, so the reports
        // and snaps below belong to the second click alone.
        slider->OnClickSection(c.from);
        ASSERT_TRUE(Settle());
        Forget();
        slider->OnClickSection(c.section);
        // Read before a frame has passed: the slider gives the target at once, 0, 0.5 or 1 for
        // sections 0 to 2, and does not wait for the pages.
        EXPECT_FLOAT_EQ(slider->CurrentPercentage(), c.section * 0.5f);
        // Reported in the frame after the one that lands on the stop, not before.
        int landedAt = -1;
        for (int frame = 0; frame < 600 && reports.empty(); ++frame) {
            Step();
            if (landedAt < 0 && X() == glider->Stop(c.reached)) landedAt = frame;
            if (landedAt < 0) {
                EXPECT_TRUE(reports.empty());
            }
        }
        ASSERT_EQ(reports, std::vector<SkinTypes>{c.reached});
        // The loop ends with the frame that reports, whose index is the trace size less one.
        // Landing in frame 40 means a report in frame 41, with 42 entries in the trace.
        EXPECT_EQ(static_cast<int>(trace.size()) - 1, landedAt + 1);
        EXPECT_EQ(X(), glider->Stop(c.reached));
        EXPECT_EQ(snaps, std::vector<int>{static_cast<int>(c.reached)});
        EXPECT_EQ(moves, 1);
        EXPECT_EQ(slider->buttonLabel->GetText(), c.label);
        // Half a second more, to catch a carousel that drifts off its stop or reports the same tab
        // again.
        for (int frame = 0; frame < 30; ++frame)
            Step();
        EXPECT_EQ(X(), glider->Stop(c.reached)) << "it stays";
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_P(StoreCarouselTest, AFlingPastAnEndBouncesBackOntoTheEndTab) {
    struct Case {
        const char* name;
        int section;
        float viewportPerFrame;
    };
    // The signs push outward: the finger moves right at the ball end, which has the largest x, and
    // left at the pool end, which has the smallest.
    const Case cases[] = {{"the ball end", 0, 0.05f}, {"the pool end", 2, -0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->OnClickSection(c.section);
        ASSERT_TRUE(Settle());
        const float end = X();
        Forget();
        Swipe(c.viewportPerFrame, 6);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(X(), end);
        // One frame's travel may take it past the end; the next brings it back.
        const auto beyond = [&](float x) {
            return x < glider->Stop(SkinTypes::PoolSkin) || x > glider->Stop(SkinTypes::BallSkin);
        };
        // Looks at neighbouring frames in pairs. A single frame outside the stops passes, two in a
        // row fail, so the pull back must act in the very next frame.
        for (std::size_t i = 1; i < trace.size(); ++i)
            EXPECT_FALSE(beyond(trace[i - 1]) && beyond(trace[i])) << "frame " << i;
        EXPECT_TRUE(snaps.empty()) << "no tab was left";
    }
}

TEST_P(StoreCarouselTest, WhileNotInteractableSwipesSectionsAndListScrollingAreIgnored) {
    glider->SetInteractionTo(false);
    // Both ways of moving are tried, a swipe and a section, and a second is then allowed to pass,
    // so that a delayed reaction would show as well.
    Swipe(-0.1f, 4);
    slider->OnClickSection(2);
    world.Step(60);
    EXPECT_EQ(X(), glider->Stop(SkinTypes::BallSkin));
    EXPECT_FALSE(scroll->vertical);
    EXPECT_TRUE(reports.empty());

    glider->SetInteractionTo(true);
    // Checked without a step in between: list scrolling has to return within the call itself.
    EXPECT_TRUE(scroll->vertical);
    slider->OnClickSection(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(glider->CurrentType(), SkinTypes::PoolSkin);
}

TEST_P(StoreCarouselTest, AFingerHeldStillMidSwipeStillEndsOnATab) {
    Swipe(-0.03f, 4);
    Step();
    PointerData data;
    data.pressViewportPosition = {0.5f, 0.5f};
    data.viewportPosition = {0.5f, 0.5f};
    // A second finger press catches the carousel while it is still moving from the first swipe. No
    // drag movement follows, so the release has no speed to carry it on.
    glider->OnBeginDrag(data);
    // Held long enough that nothing of the speed is left.
    for (int frame = 0; frame < 600; ++frame)
        Step();
    const float rest = X();
    ASSERT_EQ(glider->CurrentVelocity(), 0.0f);
    // Makes sure the case is the intended one: had the carousel stopped on a tab, the release
    // would have nothing left to do.
    ASSERT_FALSE(OnAStop());
    glider->OnEndDrag(data);
    ASSERT_TRUE(Settle());
    const float ball = glider->Stop(SkinTypes::BallSkin);
    const float shooter = glider->Stop(SkinTypes::ShooterSkin);
    // Weighing these two stops is enough because the swipe starts at the ball tab and heads toward
    // the shooter tab. A longer swipe above would need the pool stop as well.
    EXPECT_EQ(X(), std::abs(rest - ball) < std::abs(rest - shooter) ? ball : shooter) << "from " << rest;
}

TEST_P(StoreCarouselTest, TheListLendsSidewaysDragsToTheCarouselAndKeepsUpAndDownForItself) {
    struct Move {
        Vec2 delta;
        bool carousel;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // The larger part of each single movement decides, not the drag's first direction: the third
    // case goes to the carousel and then to the list within one drag. With 20 against 20 the list
    // keeps the movement.
    const Case cases[] = {
        {"sideways", {{{-30, 5}, true}, {{-30, -10}, true}}},
        {"up", {{{5, 40}, false}, {{-10, 40}, false}}},
        {"sideways then up", {{{-30, 0}, true}, {{0, 30}, false}}},
        {"a tie stays with the list", {{{20, 20}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Carousel and list are put back for each case, so speed or scrolling left from the one
        // before cannot pass for a reaction.
        glider->MoveToDefault();
        world.Step();
        scroll->content->anchoredPosition = {0, 0};
        PointerData data;
        data.position = data.pressPosition = {540, 960};
        data.viewportPosition = data.pressViewportPosition = {0.5f, 0.5f};
        lender->OnBeginDrag(data);
        EXPECT_TRUE(scroll->IsDragging()) << "the list hears the begin";
        for (const Move& move : c.moves) {
            const float speedBefore = glider->CurrentVelocity();
            const float listBefore = scroll->content->anchoredPosition.y;
            data.delta = move.delta;
            data.position += move.delta;
            // Divides by the tested screen's size, since the carousel works in fractions of the
            // screen: -30 is about -0.028 on the 1080 wide screen and -0.042 on the 720 wide one.
            data.viewportDelta = move.delta / GetParam();
            data.viewportPosition += data.viewportDelta;
            lender->OnDrag(data);
            // Together these two checks make the movement exclusive: one side must react and the
            // other must stay exactly as it was.
            EXPECT_EQ(glider->CurrentVelocity() != speedBefore, move.carousel);
            EXPECT_EQ(scroll->content->anchoredPosition.y != listBefore, !move.carousel);
        }
        lender->OnEndDrag(data);
        EXPECT_FALSE(scroll->IsDragging()) << "the list hears the end";
        const float speed = glider->CurrentVelocity();
        // Moves the finger a tenth of the screen after the end. If the lender had not passed the
        // end on, the glider would still be dragging and its speed would change.
        data.viewportPosition.x -= 0.1f;
        glider->OnDrag(data);
        EXPECT_EQ(glider->CurrentVelocity(), speed) << "the carousel hears the end";
    }
}

// The canvas matches the width: 1080 reference units across on both.
INSTANTIATE_TEST_SUITE_P(TwoScreens, StoreCarouselTest, ::testing::Values(Vec2{1080, 1920}, Vec2{720, 1600}));

}  // namespace
}  // namespace store_carousel_test
}  // namespace quellon::ui_testing
