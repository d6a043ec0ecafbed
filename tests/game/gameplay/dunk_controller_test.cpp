/*
 * Checks how a dunk event starts, is judged and ends under two control schemes: one judges a
 * single tap against a swinging value, the other lets taps fill a draining bar and judges the fill
 * when time runs out. A test puts a controller on a court, has the Dunker catch the ball to start
 * the event, then sends taps and updates. Outcomes are read from the analytics, the effect log and
 * the shooter events. Stepping the court does not update the controller, so tests do that through
 * Frame or by calling Update themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "court_fixture.h"
#include "engine/core/format.h"
#include "engine/events/subscription.h"
#include "engine/time/time.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/player_controls.h"
#include "game/ui/level_panel.h"
#include "shooter_events_recorder.h"

namespace quellon::gameplay_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TapTimingSettings = DunkControllerTapTiming::Settings;
using ContinuousSettings = DunkControllerContinuousTap::Settings;

// The court with a dunk controller of one scheme, initialised as the level initialises it.
class DunkCourt : public Court {
  public:
    DunkCourt() {
        // SwingingTo divides by the real time since start-up, so a frame has to pass before it can
        // be used.
        Step();
        GetBall().GetTransform().SetParent(nullptr, true);
    }

    template <class Scheme>
    Scheme& Use(const DunkController::Settings& settings) {
        // The court shares ownership through its controller field, so the returned reference stays
        // good after this local pointer goes, until another Use replaces the controller or the
        // court is destroyed.
        auto made = std::make_shared<Scheme>();
        made->Initialize(settings, GetHoop());
        controller = made;
        return *made;
    }

    // The tap-timing scheme with its swing made to read `value` at the next update: a quarter turn at
    // the real time now, where the sine is flat, scaled by value.
    DunkControllerTapTiming& SwingingTo(float value, TapTimingSettings ranges = {}) {
        DunkController::Settings settings;
        settings.tapTimingSettings = ranges;
        // Amplitude and frequency passed in with the ranges are overwritten here. With t the time
        // now, the frequency is (pi / 2) / t, so the update computes value * sin(pi / 2) = value.
        // This holds only while the clock stands still: call it, then update the controller
        // without stepping the court in between.
        settings.tapTimingSettings.sineFunctionAmplitude = value;
        settings.tapTimingSettings.sineFunctionFrequency =
            static_cast<float>(std::numbers::pi / 2.0 / eng::Time::RealTimeSinceStartup());
        return Use<DunkControllerTapTiming>(settings);
    }

    void GiveDunkerTheBall() {
        // The catch is what starts the event, so a controller must already be in use. The logs are
        // cleared afterwards, which leaves a test with only what follows the start.
        ShooterNamed("Dunker").ReceiveShot(GetBall(), false, true);
        fx.Clear();
        haptics.Clear();
        analytics.Clear();
        events.Clear();
    }

    // A level's frame: the world, then the controller with the real frame time.
    void Frame(double dt = testsupport::TestWorld::kFrame) {
        // The world goes first, so that RealDelta is the length of this very frame. Real time is
        // passed because the catch slows the game clock down.
        Step(1, dt);
        controller->Update(eng::Time::RealDelta());
    }

    // Picks the results out of the analytics in the order they were sent and checks each event's
    // parameters on the way: the result first, then the level number, which is 5 for index 4.
    std::vector<std::string> DunkResults() const {
        std::vector<std::string> results;
        for (const auto& call : analytics.Events()) {
            if (call.text != "DUNK_EVENT_COMPLETED") continue;
            EXPECT_EQ(call.parameters->at(0).first, "Dunk_Result");
            EXPECT_EQ(call.parameters->at(1), (std::pair<std::string, eng::platform::AnalyticsValue>{
                                                  "Level_Number", Court::kLevelIndex + 1}));
            results.push_back(std::get<std::string>(call.parameters->at(0).second));
        }
        return results;
    }

    // These members are destroyed before the Court base, so the controller and the recorder go
    // while the world they watch still exists.
    std::shared_ptr<DunkController> controller;
    ShooterEventsRecorder events;
};

struct Outcome {
    const char* result;     // the analytics text
    const char* dunkStart;  // the dunker's OnDunkStarted, none for a failed dunk
};

TEST(DunkControllerTapTimingTest, ATapIsJudgedByTheDistanceOfTheLastValueFromTheCentre) {
    const TapTimingSettings defaults;
    TapTimingSettings reversed;  // a backboard range wider than the amazing one
    reversed.dunkBarFillRangeForAmazingDunk = 0.1f;
    reversed.dunkBarFillRangeForBackboardBreak = 0.3f;
    struct Case {
        float value;
        TapTimingSettings ranges;
        Outcome outcome;
    };
    // The outer edge of each range belongs to it: 0.5 is still a dunk and 0.51 fails, 0.2 is
    // amazing and 0.1 breaks the backboard. The sign is dropped, so -0.5 counts as 0.5. The
    // reversed cases show that the two outputs are decided separately: 0.2 lies within the
    // backboard range of 0.3, which names the result, but outside the amazing range of 0.1, which
    // alone sets the flag in OnDunkStarted to False.
    const Case cases[] = {
        {0.5f, defaults, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
        {-0.5f, defaults, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
        {0.51f, defaults, {"Failed_Dunk", nullptr}},
        {-0.9f, defaults, {"Failed_Dunk", nullptr}},
        {0.21f, defaults, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
        {0.2f, defaults, {"Amazing_Dunk", "OnDunkStarted(Dunker, True)"}},
        {0.11f, defaults, {"Amazing_Dunk", "OnDunkStarted(Dunker, True)"}},
        {0.1f, defaults, {"Backboard_Breaker", "OnDunkStarted(Dunker, True)"}},
        {0.0f, defaults, {"Backboard_Breaker", "OnDunkStarted(Dunker, True)"}},
        {0.2f, reversed, {"Backboard_Breaker", "OnDunkStarted(Dunker, False)"}},
        {0.05f, reversed, {"Backboard_Breaker", "OnDunkStarted(Dunker, True)"}},
        {0.31f, reversed, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << ", backboard range "
                                          << c.ranges.dunkBarFillRangeForBackboardBreak);
        DunkCourt court;
        DunkController& controller = court.SwingingTo(c.value, c.ranges);
        court.GiveDunkerTheBall();
        // A tap reads the value stored by the last update, so this has to come before it. The step
        // is short enough to leave the event running.
        controller.Update(0.01f);
        ASSERT_FLOAT_EQ(controller.BarFillPercent(), c.value);

        controller.OnTapInputReceived();

        EXPECT_THAT(court.DunkResults(), ElementsAre(c.outcome.result));
        if (c.outcome.dunkStart != nullptr) {
            EXPECT_THAT(court.events.Log(), ElementsAre(c.outcome.dunkStart));
        } else {
            EXPECT_THAT(court.events.Log(), IsEmpty());
            EXPECT_EQ(court.ShooterNamed("Dunker").AnimState(), Shooter::AnimationState::Dunk) << "failing";
        }
        EXPECT_THAT(court.fx.Names(), ::testing::Contains("OnDunkEventEnded").Times(1));
        EXPECT_FALSE(controller.DunkInitiated());
        controller.OnTapInputReceived();
        EXPECT_EQ(court.DunkResults().size(), 1u) << "a second tap is outside the event";
    }
}

TEST(DunkControllerTapTimingTest, ATapReadsTheValueOfThePreviousUpdate) {
    DunkCourt court;
    DunkController& controller = court.SwingingTo(0.9f);
    court.GiveDunkerTheBall();
    controller.Update(0.01f);  // 0.9: a fail if the tap read it
    // One more frame doubles the real time the swing was tuned to, which moves the phase from pi /
    // 2 to pi, where the sine is about 0. A tap reading that fresh value would be a
    // Backboard_Breaker, so Failed_Dunk proves that the stored 0.9 was used.
    court.Step();
    // The controls raise the tap before the controller's update of this frame, which would read ~0.
    PlayerControls::OnTapInputReceived.Raise();
    EXPECT_THAT(court.DunkResults(), ElementsAre("Failed_Dunk"));
}

TEST(DunkControllerTapTimingTest, NoTapWithinTwoRealSecondsFailsWithoutAnalytics) {
    DunkCourt court;
    DunkController& controller = court.Use<DunkControllerTapTiming>({});
    court.GiveDunkerTheBall();
    ASSERT_FLOAT_EQ(eng::Time::Scale(), 0.1f) << "the catch's slow motion";

    court.Step(1, 0.0);  // the scale takes effect from the next frame's delta
    // Nineteen frames of 0.1 leave the two-second event 0.1 short of its end, and the single frame
    // below finishes it. A timer on the slowed game clock would have counted only about 0.2 by
    // then.
    for (int frame = 0; frame < 19; ++frame)
        court.Frame(0.1);
    EXPECT_TRUE(controller.DunkInitiated()) << "1.9 real seconds, 0.19 game seconds";
    EXPECT_THAT(court.fx.Names(), IsEmpty());

    std::vector<float> fills;
    // Subscribed just before the last frame, so the count below covers that frame alone.
    eng::Subscription fillListener =
        DunkController::OnDunkBarFillUpdated.Subscribe([&fills](float value) { fills.push_back(value); });
    court.Frame(0.1);
    EXPECT_FALSE(controller.DunkInitiated());
    EXPECT_FLOAT_EQ(controller.DunkEventTimer(), 0.0f);
    EXPECT_THAT(court.fx.Names(), ElementsAre("OnDunkEventEnded"));
    EXPECT_EQ(court.ShooterNamed("Dunker").AnimState(), Shooter::AnimationState::Dunk) << "failing";
    EXPECT_FLOAT_EQ(eng::Time::Scale(), court.ShooterNamed("Dunker").timeScaleWhileDunking);
    EXPECT_EQ(fills.size(), 1u) << "the ending frame still reports the bar";
    // Running out of time in this scheme sends no result, unlike the continuous one, where the
    // same moment is when the fill is judged and reported.
    EXPECT_THAT(court.DunkResults(), IsEmpty());
    EXPECT_THAT(court.haptics.Pulses(), IsEmpty());
}

TEST(DunkControllerTest, AnEventStartsAlikeInBothSchemesWithTheContinuousDrainRate) {
    DunkController::Settings settings;
    // All three numbers differ, so a value taken from the wrong scheme's settings would show. The
    // drain rate is set only in the continuous settings, yet the start effect is expected to carry
    // 0.7 in both schemes.
    settings.tapTimingSettings.dunkEventDuration = 1.5f;
    settings.continuousTapSettings.dunkEventDuration = 2.5f;
    settings.continuousTapSettings.barDepletionRate = 0.7f;
    struct Case {
        const char* scheme;
        bool tapTiming;
        float duration;
    };
    for (const Case& c : {Case{"tap timing", true, 1.5f}, Case{"continuous", false, 2.5f}}) {
        SCOPED_TRACE(c.scheme);
        DunkCourt court;
        // Both arms of the conditional need a common type, so the first is cast to the base and
        // the second converts to it.
        DunkController& controller =
            c.tapTiming ? static_cast<DunkController&>(court.Use<DunkControllerTapTiming>(settings))
                        : court.Use<DunkControllerContinuousTap>(settings);
        std::vector<float> fills;
        eng::Subscription fillListener =
            DunkController::OnDunkBarFillUpdated.Subscribe([&fills](float value) { fills.push_back(value); });
        court.fx.Clear();

        // Called directly, as GiveDunkerTheBall would clear the start effects that are checked
        // here.
        court.ShooterNamed("Dunker").ReceiveShot(court.GetBall(), false, true);

        EXPECT_TRUE(controller.DunkInitiated());
        EXPECT_FLOAT_EQ(controller.DunkEventTimer(), c.duration);
        EXPECT_FLOAT_EQ(controller.BarFillPercent(), 0.0f);
        EXPECT_THAT(court.fx.Names(), ::testing::Contains("OnDunkEventStarted"));
        EXPECT_THAT(court.fx.Log(), ::testing::Contains("OnDunkEventStarted(0, 0.7)"));
        EXPECT_THAT(fills, ElementsAre(0.0f));
    }
}

// One court per test here: the haptic trigger's last pulse time outlives a court.
TEST(DunkControllerTest, TapsOutsideAnEventAreIgnoredAndATapInOnePulses) {
    DunkCourt court;
    // Two controllers listen at once here, and neither is the court's own, so Frame cannot be used
    // and both are updated by hand.
    auto tapTiming = std::make_shared<DunkControllerTapTiming>();
    auto continuous = std::make_shared<DunkControllerContinuousTap>();
    tapTiming->Initialize({}, court.GetHoop());
    continuous->Initialize({}, court.GetHoop());

    PlayerControls::OnTapInputReceived.Raise();
    tapTiming->Update(0.1f);
    continuous->Update(0.1f);
    // Step plays the haptic queue, so these frames give a pulse wrongly queued by the tap the
    // chance to show up.
    court.Step(10);
    EXPECT_FLOAT_EQ(tapTiming->BarFillPercent(), 0.0f);
    EXPECT_FLOAT_EQ(continuous->BarFillPercent(), 0.0f);
    EXPECT_THAT(court.haptics.Pulses(), IsEmpty());
    EXPECT_THAT(court.analytics.Events(), IsEmpty());
    EXPECT_THAT(court.fx.Names(), IsEmpty());

    // Takes the continuous scheme out, so that the catch and the tap below reach the tap-timing
    // controller alone and the single pulse is its own.
    continuous->CleanUp();
    court.GiveDunkerTheBall();
    PlayerControls::OnTapInputReceived.Raise();
    court.Step(10);  // the pulse waits for its spacing on the slowed game clock
    EXPECT_THAT(court.haptics.Pulses(), ElementsAre(eng::platform::FeedbackType::ImpactHeavy));
}

TEST(DunkControllerTapTimingTest, TheSwingFollowsTheRealTimeSinceStartUp) {
    DunkCourt court;
    court.Step(30);
    DunkController& controller = court.Use<DunkControllerTapTiming>({});
    court.GiveDunkerTheBall();
    court.Frame();
    // No time passes between the controller's update at the end of Frame and this reading, so both
    // use the same moment. The expected value is the default swing, with amplitude 1 and frequency
    // 6.
    const double now = eng::Time::RealTimeSinceStartup();
    EXPECT_FLOAT_EQ(controller.BarFillPercent(), static_cast<float>(std::sin(6.0f * now)));
}

TEST(DunkControllerContinuousTapTest, TheFillWhenTimeRunsOutDecides) {
    struct Case {
        float fill;
        Outcome outcome;
    };
    // The lowest edge belongs to failure, the upper ones to the better result: 0.3 still fails,
    // while exactly 0.8 is amazing and exactly 0.9 breaks the backboard.
    const Case cases[] = {
        {0.3f, {"Failed_Dunk", nullptr}},
        {0.31f, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
        {0.79f, {"Cool_Dunk", "OnDunkStarted(Dunker, False)"}},
        {0.8f, {"Amazing_Dunk", "OnDunkStarted(Dunker, True)"}},
        {0.9f, {"Backboard_Breaker", "OnDunkStarted(Dunker, True)"}},
        {1.0f, {"Backboard_Breaker", "OnDunkStarted(Dunker, True)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill);
        DunkCourt court;
        DunkController::Settings settings;
        settings.continuousTapSettings.barFillRatePerTap = c.fill;  // one tap gives exactly this fill
        DunkController& controller = court.Use<DunkControllerContinuousTap>(settings);
        court.GiveDunkerTheBall();

        controller.OnTapInputReceived();
        EXPECT_FLOAT_EQ(controller.BarFillPercent(), c.fill);
        EXPECT_THAT(court.fx.Log(),
                    ElementsAre("OnDunkEventStateUpdated(" + eng::Text::Shortest(c.fill) + ")"));
        court.fx.Clear();
        // Spends the whole default duration in one update. The fill is judged before this update
        // drains it: 0.9 gives a Backboard_Breaker and only then falls by 0.3 * 2 to 0.3. Draining
        // first would turn 0.31 into 0 and a Cool_Dunk into a failure.
        controller.Update(2.0f);

        EXPECT_THAT(court.DunkResults(), ElementsAre(c.outcome.result));
        if (c.outcome.dunkStart != nullptr) {
            EXPECT_THAT(court.events.Log(), ElementsAre(c.outcome.dunkStart));
        } else {
            EXPECT_THAT(court.events.Log(), IsEmpty());
        }
        EXPECT_THAT(court.fx.Names(), ::testing::Contains("OnDunkEventEnded").Times(1));
        EXPECT_FALSE(controller.DunkInitiated());
        // The ending frame drains as every other frame does.
        EXPECT_FLOAT_EQ(controller.BarFillPercent(), std::max(0.0f, c.fill - 0.3f * 2.0f));
    }
}

TEST(DunkControllerContinuousTapTest, TapsFillUpToFullAndTimeDrains) {
    DunkCourt court;
    DunkController& controller = court.Use<DunkControllerContinuousTap>({});
    court.GiveDunkerTheBall();
    for (int tap = 0; tap < 6; ++tap)
        controller.OnTapInputReceived();
    EXPECT_FLOAT_EQ(controller.BarFillPercent(), 1.0f);
    // The default drain is 0.3 a second: half a second takes 1.0 to 0.85, and the further 1.25
    // seconds take off 0.375, leaving 0.475. The total of 1.75 seconds stays below the duration of
    // 2, so the event is still on at the end.
    controller.Update(0.5f);
    EXPECT_FLOAT_EQ(controller.BarFillPercent(), 0.85f);
    controller.Update(1.0f);
    controller.Update(0.25f);
    EXPECT_FLOAT_EQ(controller.BarFillPercent(), 0.475f);
    EXPECT_TRUE(controller.DunkInitiated());
}

TEST(DunkControllerTest, TheLevelPanelsRequestIsAnsweredUntilCleanUp) {
    DunkCourt court;
    DunkController::Settings settings;
    // Set apart from the default, under which a distance of 0.5 still counts as a dunk, so the
    // answer can only come from this controller's settings.
    settings.tapTimingSettings.dunkBarFillRangeForDunk = 0.4f;
    DunkController& controller = court.Use<DunkControllerTapTiming>(settings);
    const auto answer = ProjectInitializer::UI::LevelPanel::OnRequestDunkBarUIInitialization.Ask();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FLOAT_EQ(answer->tapTimingSettings.dunkBarFillRangeForDunk, 0.4f);

    // Clean-up must end both ties: the panel's request gets no answer any more, and a catch no
    // longer starts an event.
    controller.CleanUp();
    EXPECT_FALSE(ProjectInitializer::UI::LevelPanel::OnRequestDunkBarUIInitialization.Ask().has_value());
    court.ShooterNamed("Dunker").ReceiveShot(court.GetBall(), false, true);
    EXPECT_FALSE(controller.DunkInitiated());
}

}  // namespace
}  // namespace quellon::gameplay_testing
