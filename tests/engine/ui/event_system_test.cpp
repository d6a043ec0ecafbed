/*
 * Sends simulated touches through the input and the event system and checks which widget gets them
 * and which the game still sees. Fingers queues touch events, world.Step polls them, the hit test
 * picks the topmost target, and the handlers found there write to one shared log that tests
 * compare in order. A press is passed up from the hit node to its ancestors until something
 * handles it, and a handled touch is hidden from the game until it ends. The remaining tests cover
 * clicks versus drags, canvas order and scaled nodes.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_node.h"
#include "support/test_world.h"

namespace event_system_test {

using eng::Vec2;
using eng::ui::PointerData;

// The fingers a test moves, reported at the next frame.
class Fingers final : public eng::IInputSource {
  public:
    void Poll(std::int64_t, eng::InputFrame& out) override {
        // The swap hands over the queued events and leaves the frame's old list in `pending_`, so
        // it must be cleared or those would be reported again. A frame with nothing queued reports
        // no events, which is how a finger holds still.
        out.touches.swap(pending_);
        pending_.clear();
    }
    void Down(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Began, at}); }
    void Move(Vec2 to) { pending_.push_back({0, eng::TouchEventKind::Moved, to}); }
    void Up(Vec2 at) { pending_.push_back({0, eng::TouchEventKind::Ended, at}); }

  private:
    std::vector<eng::TouchEvent> pending_;
};

// Writes down every pointer event it gets, with its name, into one shared log.
class Recorder final : public eng::Component,
                       public eng::ui::IPointerDownHandler,
                       public eng::ui::IPointerUpHandler,
                       public eng::ui::IPointerClickHandler,
                       public eng::ui::IBeginDragHandler,
                       public eng::ui::IDragHandler,
                       public eng::ui::IEndDragHandler {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerData&) override { Note("down"); }
    void OnPointerUp(const PointerData&) override { Note("up"); }
    void OnPointerClick(const PointerData&) override { Note("click"); }
    void OnBeginDrag(const PointerData&) override { Note("begin"); }
    void OnDrag(const PointerData& data) override {
        // Logs the whole horizontal pixels moved since the previous report, not the distance from
        // the press, so a long drag shows up as separate amounts.
        Note("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const PointerData&) override { Note("end"); }

  private:
    void Note(const std::string& what) { log_.push_back(GetObject().Name() + " " + what); }
    std::vector<std::string>& log_;
};

// Only the press: what the home panel's start area is.
class DownOnly final : public eng::Component, public eng::ui::IPointerDownHandler {
  public:
    explicit DownOnly(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerData&) override { log_.push_back(GetObject().Name() + " down"); }

  private:
    std::vector<std::string>& log_;
};

// A reference-resolution screen with one canvas; nodes are placed by their centre in screen pixels.
class EventSystemTest : public ::testing::Test {
  public:
    // The member initialisers have already made the world and the canvas object, so the body can
    // set the screen size, replace the input source and add the canvas.
    EventSystemTest() {
        eng::Input::Current().SetScreenSize(1080, 1920);
        world.Engine().GetInput().SetSource(&fingers);
        canvas = canvasObject.AddComponent<eng::ui::Canvas>();
    }

    eng::SceneObject& Node(const char* name, eng::SceneObject& parent, Vec2 centre, Vec2 size) {
        eng::SceneObject& object = eng::CreateObject(name, &parent);
        auto* node = object.AddComponent<eng::ui::RectNode>();
        node->size = size;
        node->SetWorldPosition(centre);
        // The image gives the hit test something to find: with its raycastTarget off, a press goes
        // through the node to what lies beneath.
        object.AddComponent<eng::ui::Image>();
        return object;
    }
    // A full-screen panel that starts the level on any press, with a button on it.
    eng::SceneObject& Panel() {
        eng::SceneObject& panel = Node("Panel", canvasObject, {540, 960}, {1080, 1920});
        panel.AddComponent<DownOnly>(log);
        return panel;
    }
    eng::ui::Button& ButtonOn(eng::SceneObject& parent) {
        // Covers x from 390 to 690 and y from 320 to 480, so a tap at (540, 400) hits it and one
        // at (540, 1500) does not.
        eng::SceneObject& object = Node("Button", parent, {540, 400}, {300, 160});
        auto* button = object.AddComponent<eng::ui::Button>();
        subscriptions.push_back(button->onClick.Subscribe([this] { log.push_back("Button clicked"); }));
        return *button;
    }
    // Press and release fall in separate frames. The third frame carries no event, so one tap is
    // over before the next begins.
    void Tap(Vec2 at) {
        fingers.Down(at);
        world.Step();
        fingers.Up(at);
        world.Step();
        world.Step();
    }
    const eng::Input& Input() { return eng::Input::Current(); }

    testsupport::TestWorld world;
    Fingers fingers;
    eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
    eng::ui::Canvas* canvas = nullptr;
    std::vector<std::string> log;
    std::vector<eng::Subscription> subscriptions;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, AButtonTakesThePressSoItsPanelNeverSeesIt) {
    struct Case {
        bool interactable;
        Log expected;
    };
    const Case cases[] = {
        {true, {"Button clicked"}}, {false, {}},  // still swallowed
    };
    eng::SceneObject& panel = Panel();
    eng::ui::Button& button = ButtonOn(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactable);
        log.clear();
        // A button that is not interactable still handles the press without raising a click. The
        // log stays empty because the panel beneath must not get it instead.
        button.SetInteractable(c.interactable);
        Tap({540, 400});
        EXPECT_EQ(log, c.expected);
    }
    log.clear();
    Tap({540, 1500});
    EXPECT_EQ(log, Log{"Panel down"}) << "beside the button the panel takes it";
}

TEST_F(EventSystemTest, AHandledTouchIsHiddenFromTheGameUntilItEnds) {
    ButtonOn(Panel());
    fingers.Down({540, 400});
    // The event system handles the touch in the same frame it begins, so the game does not see
    // even its first phase.
    world.Step();
    EXPECT_FALSE(Input().Touching());
    EXPECT_EQ(Input().FirstTouch().phase, eng::TouchPhase::None);
    EXPECT_TRUE(Input().RawTouching()) << "the widgets still see it";
    fingers.Move({560, 420});
    world.Step();
    EXPECT_FALSE(Input().Touching());
    fingers.Up({560, 420});
    world.Step();
    EXPECT_EQ(Input().FirstTouch().phase, eng::TouchPhase::None) << "its end is hidden too";
    EXPECT_EQ(Input().RawFirstTouch().phase, eng::TouchPhase::Ended);
    // One frame after the end clears the old touch, so the next press counts as a new one.
    world.Step();

    // With the canvas inactive there is nothing to hit, so the same point now belongs to the game.
    // Hiding must apply to a single touch and not linger.
    canvasObject.SetActive(false);
    fingers.Down({540, 400});
    world.Step();
    EXPECT_TRUE(Input().Touching()) << "the next touch is the game's";
    EXPECT_EQ(Input().FirstTouch().phase, eng::TouchPhase::Began);
}

TEST_F(EventSystemTest, APressOnDecorationStaysTheGames) {
    eng::SceneObject& panel = Panel();
    // Drawn over the panel but not its child: it takes the press from the panel and handles nothing.
    Node("Badge", canvasObject, {540, 960}, {200, 200});
    fingers.Down({540, 960});
    world.Step();
    // Neither the badge nor its parent canvas handles a press. The badge still blocks the panel
    // below it, so the panel's log stays empty and the game keeps the touch.
    EXPECT_TRUE(Input().Touching());
    EXPECT_TRUE(log.empty());
    fingers.Up({540, 960});
    world.Step(2);

    // The same picture inside the panel is part of a handled press.
    Node("Picture", panel, {540, 1500}, {200, 200});
    fingers.Down({540, 1500});
    world.Step();
    // The picture handles nothing either, but its parent panel does, so the press is passed up and
    // taken.
    EXPECT_FALSE(Input().Touching());
    EXPECT_EQ(log, Log{"Panel down"});
}

TEST_F(EventSystemTest, WhatTheHitTestSkips) {
    struct Case {
        const char* what;
        void (*change)(eng::SceneObject& cover);
        bool buttonGetsIt;
    };
    // The cover is made after the button and fills the screen, so by default it is on top and gets
    // the whole tap. Each later case removes one condition for being hit, and the button beneath
    // must then receive the click.
    const Case cases[] = {
        {"a cover on top takes it", [](eng::SceneObject&) {}, false},
        {"a group that does not block raycasts",
         [](eng::SceneObject& cover) { cover.AddComponent<eng::ui::CanvasGroup>()->blocksRaycasts = false; },
         true},
        {"an image that is no raycast target",
         [](eng::SceneObject& cover) { cover.GetComponent<eng::ui::Image>()->raycastTarget = false; }, true},
        {"a hidden cover", [](eng::SceneObject& cover) { cover.SetActive(false); }, true},
    };
    ButtonOn(canvasObject);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SceneObject& cover = Node("Cover", canvasObject, {540, 960}, {1080, 1920});
        cover.AddComponent<Recorder>(log);
        c.change(cover);
        log.clear();
        Tap({540, 400});
        const Log expected =
            c.buttonGetsIt ? Log{"Button clicked"} : Log{"Cover down", "Cover up", "Cover click"};
        EXPECT_EQ(log, expected);
        eng::Destroy(cover);
        // Destroy takes effect during a frame, so this step removes the old cover before the next
        // case adds its own.
        world.Step();
    }
}

TEST_F(EventSystemTest, TheHigherSortOrderIsOnTopWhicheverLoadedFirst) {
    struct Case {
        int first, second;
        const char* winner;
    };
    // Both nodes cover the same spot, so the sort order alone decides. With equal orders the
    // canvas made later wins, and negative orders compare as usual: -1 lies above -2.
    const Case cases[] = {{0, 0, "Second"}, {5, 0, "First"}, {0, 5, "Second"}, {-1, -2, "First"}};
    eng::SceneObject& otherCanvas = eng::CreateObject("OtherCanvas");
    eng::ui::Canvas* other = otherCanvas.AddComponent<eng::ui::Canvas>();
    Node("First", canvasObject, {540, 960}, {400, 400}).AddComponent<DownOnly>(log);
    Node("Second", otherCanvas, {540, 960}, {400, 400}).AddComponent<DownOnly>(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
        canvas->sortOrder = c.first;
        other->sortOrder = c.second;
        log.clear();
        Tap({540, 960});
        EXPECT_EQ(log, Log{std::string(c.winner) + " down"});
    }
}

TEST_F(EventSystemTest, APressThatMovesPastTheThresholdIsADragNotAClick) {
    struct Case {
        int width, height;
        float move;
        Log expected;
    };
    // The threshold is 10 reference units: 10 pixels at the reference size, 5 at half of it. Each
    // press moves by `move`, holds still a frame, moves 5 more and lifts.
    const Case cases[] = {
        {1080, 1920, 4, {"Area down", "Area up", "Area click"}},
        {1080, 1920, 30, {"Area down", "Area begin", "Area drag 30", "Area drag 5", "Area up", "Area end"}},
        {540, 960, 4, {"Area down", "Area begin", "Area drag 5", "Area up", "Area end"}},
    };
    // Large enough for the press at (100, 100) and its whole travel to stay over it at both screen
    // sizes.
    Node("Area", canvasObject, {540, 960}, {2000, 2000}).AddComponent<Recorder>(log);
    // Moving 4 and then 5 makes 9 pixels: under the threshold of 10 at full size, so it is a
    // click, but over 5 at half size, so it is a drag. There the drag starts with the second move
    // and logs 5, that frame's motion, not 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.move);
        eng::Input::Current().SetScreenSize(c.width, c.height);
        log.clear();
        const Vec2 at{100, 100};
        fingers.Down(at);
        world.Step();
        fingers.Move(at + Vec2(c.move, 0));
        // The second frame has no movement and must add no drag entry, which is why the log goes
        // straight from 30 to 5.
        world.Step(2);
        fingers.Move(at + Vec2(c.move + 5, 0));
        world.Step();
        fingers.Up(at + Vec2(c.move + 5, 0));
        world.Step(2);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, AReleaseOverAnotherHandlerIsNoClick) {
    // Left spans x from 50 to 350. Right spans 204 to 214 and is drawn above it, so the press at
    // 195 lands on Left and the release at 205 lies over Right.
    Node("Left", canvasObject, {200, 960}, {300, 300}).AddComponent<Recorder>(log);
    Node("Right", canvasObject, {209, 960}, {10, 10}).AddComponent<Recorder>(log);
    fingers.Down({195, 960});
    world.Step();
    fingers.Up({205, 960});  // within the threshold, but over the other area
    world.Step(2);
    // The up goes to the handler that took the press, wherever the finger lifts. Right hears
    // nothing because it never had the press.
    EXPECT_EQ(log, (Log{"Left down", "Left up"}));
}

TEST_F(EventSystemTest, AScaledNodeIsHitWhereItIsDrawn) {
    eng::SceneObject& badge = Node("Badge", canvasObject, {540, 960}, {100, 100});
    badge.GetComponent<eng::ui::RectNode>()->SetLocalScale({2, 0.5f});
    struct Case {
        Vec2 point;
        bool inside;
    };
    // Scaling 100 by 100 by (2, 0.5) gives 200 by 50, so the node spans x from 440 to 640 and y
    // from 935 to 985. Points on the edge, such as x = 640 and y = 985, count as inside.
    const Case cases[] = {
        {{540, 960}, true}, {{640, 960}, true}, {{650, 960}, false}, {{540, 985}, true}, {{540, 990}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(eng::ui::TopTargetIsWithin(c.point, badge), c.inside);
    }
    // Scaling happens around the centre, so the centre on screen must stay where the node was
    // placed.
    const Vec2 centre = eng::ui::ScreenCentre(*badge.GetComponent<eng::ui::RectNode>());
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
}

}  // namespace event_system_test
