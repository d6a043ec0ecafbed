/*
 * Checks the two dunk bars and the level panel that drives one of them. BarCourt builds a
 * tap-timing bar by hand with round numbers, so zone sizes and indicator heights can be worked out
 * from the screen size and the anchors. The level panel tests raise level and shooter events and
 * read the bar straight after, which shows that the panel reacts within the event itself. The
 * continuous-tap bar is tested apart, first its colour rule as a plain function, then its easing
 * over stepped time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "../gameplay/court_fixture.h"
#include "commons/levels/level_events.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/ui/dunk_bar_ui_continuous_tap.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/level_panel.h"

namespace quellon::gameplay_testing {
namespace {

using Commons::Levels::LevelEvents;
using eng::ui::Image;
using eng::ui::RectNode;
using ProjectInitializer::UI::LevelPanel;

// The court with an in-level canvas at the reference resolution: the level panel on the canvas and
// the tap-timing bar at the screen's centre, its anchors 400 units above and below, its reference
// image twice the bar's length and every zone three wide.
class BarCourt : public Court {
  public:
    BarCourt() {
        // The expected positions rest on this size: the centre is at 540, 960, so the anchors lie
        // at 960 + 400 = 1360 and 960 - 400 = 560.
        eng::Input::Current().SetScreenSize(1080, 1920);
        canvas.AddComponent<eng::ui::Canvas>();
        canvas.AddComponent<RectNode>();
        panel = canvas.AddComponent<LevelPanel>();
        eng::SceneObject& barObject = eng::CreateObject("Bar", &canvas);
        barObject.AddComponent<RectNode>();
        bar = barObject.AddComponent<DunkBarUITapTiming>();
        // Only the y scale of 2 matters for the length. The zones start at y = 1 and x = 3, so a
        // test can tell that y was resized and x left alone.
        bar->barMaxLengthRefImg = AddImage(barObject, "Reference", {1, 2, 1});
        bar->dunkFailZoneImg = AddImage(barObject, "Fail", {3, 1, 1});
        bar->coolDunkZoneImg = AddImage(barObject, "Cool", {3, 1, 1});
        bar->amazingDunkZoneImg = AddImage(barObject, "Amazing", {3, 1, 1});
        bar->backboardBreakZoneImg = AddImage(barObject, "Backboard", {3, 1, 1});
        bar->indicator = AddImage(barObject, "Indicator", {1, 1, 1});
        // Moved off the centre line so that a test can see x survive an update: 540 + 30 = 570.
        bar->indicator->GetObject().GetComponent<RectNode>()->anchoredPosition = {30, 0};
        bar->topAnchor = AddNode(barObject, "Top", {0, 400});
        bar->bottomAnchor = AddNode(barObject, "Bottom", {0, -400});
        panel->dunkBarUITapTiming = bar;
    }

    static Image* AddImage(eng::SceneObject& parent, const char* name, eng::Vec3 scale) {
        eng::SceneObject& object = eng::CreateObject(name, &parent);
        object.AddComponent<RectNode>();
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<Image>();
    }
    static RectNode* AddNode(eng::SceneObject& parent, const char* name, eng::Vec2 position) {
        RectNode* node = eng::CreateObject(name, &parent).AddComponent<RectNode>();
        node->anchoredPosition = position;
        return node;
    }
    static float YScale(const Image* image) { return image->GetTransform().LocalScale().y; }
    eng::Vec2 IndicatorAt() const {
        return bar->indicator->GetObject().GetComponent<RectNode>()->WorldPosition();
    }
    bool IndicatorShown() const { return bar->indicator->GetObject().ActiveSelf(); }
    bool BarShown() const { return bar->GetObject().ActiveSelf(); }

    // Created after the Court base is built and before the constructor body, which hangs the
    // components and the bar on it.
    eng::SceneObject& canvas = eng::CreateObject("LevelCanvas");
    LevelPanel* panel = nullptr;
    DunkBarUITapTiming* bar = nullptr;
};

TEST(DunkBarUITapTimingTest, SetupSizesTheZonesFromTheRangesAndReadsTheAnchors) {
    BarCourt court;
    DunkController::Settings settings;
    court.bar->Setup(&settings);

    // Each zone's y scale is the reference's 2 times that zone's share of the bar. The fail zone
    // fills the whole length, and 1.0, 0.4 and 0.2 are shares of 0.5, 0.2 and 0.1.
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->dunkFailZoneImg.Get()), 2.0f);
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->coolDunkZoneImg.Get()), 1.0f);
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->amazingDunkZoneImg.Get()), 0.4f);
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->backboardBreakZoneImg.Get()), 0.2f);
    EXPECT_FLOAT_EQ(court.bar->coolDunkZoneImg->GetTransform().LocalScale().x, 3.0f) << "x kept";
    EXPECT_FLOAT_EQ(court.bar->TopAnchorHeight(), 1360.0f);
    EXPECT_FLOAT_EQ(court.bar->BottomAnchorHeight(), 560.0f);
    EXPECT_FLOAT_EQ(court.bar->CenterHeight(), 960.0f);
}

TEST(DunkBarUITapTimingTest, TheIndicatorSitsBetweenTheAnchorsByTheBarValue) {
    BarCourt court;
    court.bar->Setup(nullptr);
    // The height is the centre plus the value times the 400 units to an anchor: -0.5 gives 960 -
    // 200 = 760, and 0.25 gives 960 + 100 = 1060.
    const struct {
        float value, height;
    } cases[] = {{1.0f, 1360.0f}, {0.0f, 960.0f}, {-1.0f, 560.0f}, {-0.5f, 760.0f}, {0.25f, 1060.0f}};
    for (const auto& c : cases) {
        court.bar->DunkBarFillUpdated(c.value);
        EXPECT_NEAR(court.IndicatorAt().y, c.height, 1e-3f) << c.value;
        EXPECT_NEAR(court.IndicatorAt().x, 570.0f, 1e-3f) << "x kept";
    }
}

TEST(DunkBarUITapTimingTest, EnablingShowsTheBarAndTheIndicatorOneFrameLater) {
    BarCourt court;
    // The bar is built active, so it is switched off first; otherwise the checks after Enable
    // would hold without Enable doing anything.
    court.bar->Disable();
    EXPECT_FALSE(court.BarShown());
    EXPECT_FALSE(court.bar->IsEnabled());

    court.bar->Enable();
    EXPECT_TRUE(court.BarShown());
    EXPECT_TRUE(court.bar->IsEnabled());
    EXPECT_FALSE(court.IndicatorShown());
    court.Step();
    EXPECT_TRUE(court.IndicatorShown());
}

TEST(LevelPanelTest, ItSetsTheBarUpFromTheLevelsDunkControllerAndShowsItWhileADunkerHoldsTheBall) {
    BarCourt court;
    // Built before any level exists, as the window builds it.
    court.panel->Initialize(nullptr, nullptr);
    DunkController::Settings settings;
    // Set apart from the default so that the resize can be seen: 2 * 0.4 = 0.8, where default
    // settings give 1.0.
    settings.tapTimingSettings.dunkBarFillRangeForDunk = 0.4f;
    auto controller = std::make_shared<DunkControllerTapTiming>();
    // The controller must be set up before the level-created event, since the panel has sized the
    // zones from its settings by the time that event returns.
    controller->Initialize(settings, court.GetHoop());

    LevelEvents::TriggerLevelCreated(Court::kLevelIndex);
    EXPECT_EQ(court.panel->CurrentDunkBarUI(), court.bar);
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->coolDunkZoneImg.Get()), 0.8f);

    LevelEvents::TriggerLevelStarted(Court::kLevelIndex);
    // The bar was active when built, so the panel must have hidden it by now. It stays away until
    // a dunker has the ball.
    EXPECT_FALSE(court.BarShown());

    Shooter& dunker = court.ShooterNamed("Dunker");
    Shooter::OnDunkerReceivedBall.Raise(dunker);
    EXPECT_TRUE(court.BarShown());
    // The fill event carries the bar value itself: -1 puts the indicator on the bottom anchor, at
    // 560.
    DunkController::OnDunkBarFillUpdated.Raise(-1.0f);
    EXPECT_NEAR(court.IndicatorAt().y, 560.0f, 1e-3f);

    Shooter::OnDunkSucceeded.Raise(dunker, true, false);
    EXPECT_FALSE(court.BarShown());
    // Shown again first, since the success above already hid the bar and the failure would have
    // nothing left to hide.
    Shooter::OnDunkerReceivedBall.Raise(dunker);
    Shooter::OnDunkFailed.Raise(dunker);
    EXPECT_FALSE(court.BarShown());
}

TEST(LevelPanelTest, ALevelWithoutADunkControllerLeavesTheBarAsDesigned) {
    BarCourt court;
    court.panel->Initialize(nullptr, nullptr);
    LevelEvents::TriggerLevelCreated(Court::kLevelIndex);
    EXPECT_EQ(court.panel->CurrentDunkBarUI(), court.bar);
    EXPECT_FLOAT_EQ(BarCourt::YScale(court.bar->coolDunkZoneImg.Get()), 1.0f);
    // The anchors are read even though no controller supplies settings: (1360 + 560) / 2 = 960.
    EXPECT_FLOAT_EQ(court.bar->CenterHeight(), 960.0f);
    EXPECT_EQ(court.Escaped(), "");
}

TEST(DunkBarUIContinuousTapTest, EachBandBlendsTowardsTheNextBandsColour) {
    DunkControllerContinuousTap::Settings settings;
    settings.failDunkClr = {1, 0, 0, 1};
    settings.coolDunkClr = {0, 1, 0, 1};
    settings.amazingDunkClr = {0, 0, 1, 1};
    settings.backboardBreakClr = {1, 1, 1, 1};
    // The pure colours sit at 0, 0.3, 0.8 and 0.9, and values between them blend linearly. For
    // example, 0.55 is (0.55 - 0.3) / 0.5 = half of the way from green to blue, and 0.85 is
    // halfway from blue to white. From 0.9 up the last colour holds.
    const struct {
        float value;
        eng::Color colour;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}}, {0.15f, {0.5f, 0.5f, 0, 1}}, {0.3f, {0, 1, 0, 1}}, {0.55f, {0, 0.5f, 0.5f, 1}},
        {0.8f, {0, 0, 1, 1}}, {0.85f, {0.5f, 0.5f, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const eng::Color colour = DunkBarUIContinuousTap::BandColour(settings, c.value);
        EXPECT_NEAR(colour.r, c.colour.r, 1e-5f) << c.value;
        EXPECT_NEAR(colour.g, c.colour.g, 1e-5f) << c.value;
        EXPECT_NEAR(colour.b, c.colour.b, 1e-5f) << c.value;
    }
}

TEST(DunkBarUIContinuousTapTest, TheFillEasesToEachValueAndTheTapHintShowsForAMoment) {
    Court court;
    eng::SceneObject& barObject = eng::CreateObject("Bar");
    auto* bar = barObject.AddComponent<DunkBarUIContinuousTap>();
    Image* fill = eng::CreateObject("Fill", &barObject).AddComponent<Image>();
    eng::SceneObject& hint = eng::CreateObject("Hint", &barObject);
    bar->dunkBarFillImg = fill;
    bar->dunkTapTutorial = &hint;
    // Hidden before Enable, so that finding it active afterwards proves that Enable showed it.
    hint.SetActive(false);
    bar->Setup(nullptr);

    bar->Enable();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_TRUE(hint.ActiveSelf());
    bar->DunkBarFillUpdated(0.5f);
    // The target changes at once, while the drawn fill catches up only as frames pass.
    EXPECT_FLOAT_EQ(bar->TargetDunkBarFill(), 0.5f);
    court.Step(6, 0.02);  // past the 0.05 s easing
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    // Setup was given no settings, so the colours are those of default-constructed ones.
    EXPECT_EQ(fill->color, DunkBarUIContinuousTap::BandColour({}, 0.5f));
    ASSERT_TRUE(court.RunUntil([&] { return !hint.ActiveSelf(); }, 200));
    EXPECT_GE(eng::Time::RealTimeSinceStartup(), 1.5);

    bar->DunkBarFillUpdated(1.0f);
    // Disabled before a single step, so the easing towards 1 is pending. Had it gone on, 6 * 0.02
    // = 0.12 s would have been enough to fill the bar; the fill reads 0 instead.
    bar->Disable();
    court.Step(6, 0.02);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f) << "the easing stopped";
    EXPECT_FALSE(barObject.ActiveSelf());
}

}  // namespace
}  // namespace quellon::gameplay_testing
