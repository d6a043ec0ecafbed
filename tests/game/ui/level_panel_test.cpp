/*
 * Drives the level panel from outside through the static gameplay and level events and reads back
 * its animators, texts and active objects. Some tests raise events on a panel with no level
 * running, while those on opening, the dunk bar and the restart first run the world until a level
 * is created and mostly start it through the level system. Where several cases share one panel,
 * each begins by putting the part under test back to a known state.
 */
#include "game/ui/level_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/animation/animator.h"
#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/fever_controller.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/shooter.h"
#include "game/progression/mission_system.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"
#include "game/ui/mission_panel.h"
#include "game/ui/ui_fx_events.h"
#include "shipped_game.h"
#include "support/level_events_recorder.h"
#include "support/mission_fixture.h"

namespace quellon::ui_testing {
namespace {

using Commons::Init::BaseGameSystems;
using Commons::Levels::LevelEvents;
using ProjectInitializer::UI::LevelPanel;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;
using Vantrel::Gameplay::Missions::MissionSystem;

// The shipped level panel, built before any level exists as the window builds it.
class ShippedLevelPanelTest : public ::testing::Test {
  protected:
    const std::string& PassState() const { return panel.passSuccessAnimator->CurrentState(); }
    const std::string& FeedbackState() const { return panel.popUpFeedbackAnimator->CurrentState(); }
    bool Shown(const eng::Ref<eng::SceneObject>& object) const { return object->ActiveSelf(); }

    // Must stay declared before the panel: members are initialised in declaration order, and the
    // panel's initialiser calls into the game.
    ShippedGame game;
    LevelPanel& panel = game.MakePanel<LevelPanel>("LevelPanel");
};

TEST_F(ShippedLevelPanelTest, EachGameplayMomentPlaysItsFeedbackAndNoOtherDoes) {
    Shooter& shooter = *eng::Instantiate("Shooter").GetComponent<Shooter>();
    // The flags decide the row. For a received ball the first is perfect and the second is the
    // level-start possession, which silences the pass feedback even when perfect. For a dunk the
    // first is amazing and the second is a backboard break, which wins whether or not the dunk is
    // amazing.
    const struct {
        const char* name;
        std::function<void()> raise;
        const char* pass;
        // A list because a long shot may give either of two states; the other rows allow exactly
        // one.
        std::vector<std::string> feedback;  // any of these
    } cases[] = {
        {"the level-start possession",
         [&] { Shooter::OnBallReceived.Raise(shooter, false, true); },
         "Idle",
         {"Idle"}},
        {"a perfect level-start possession",
         [&] { Shooter::OnBallReceived.Raise(shooter, true, true); },
         "Idle",
         {"Idle"}},
        {"a normal pass",
         [&] { Shooter::OnBallReceived.Raise(shooter, false, false); },
         "NormalPass",
         {"Idle"}},
        {"a perfect pass",
         [&] { Shooter::OnBallReceived.Raise(shooter, true, false); },
         "PerfectPass",
         {"Idle"}},
        {"a short scored shot", [] { Hoop::OnShotScored.Raise(false); }, "Idle", {"Idle"}},
        {"a long scored shot", [] { Hoop::OnShotScored.Raise(true); }, "Idle", {"GoodShot", "LongRange"}},
        {"a cool dunk", [&] { Shooter::OnDunkSucceeded.Raise(shooter, false, false); }, "Idle", {"CoolDunk"}},
        {"an amazing dunk",
         [&] { Shooter::OnDunkSucceeded.Raise(shooter, true, false); },
         "Idle",
         {"AmazingDunk"}},
        {"a backboard break",
         [&] { Shooter::OnDunkSucceeded.Raise(shooter, true, true); },
         "Idle",
         {"BackboardBreak"}},
        {"a backboard break that is not amazing",
         [&] { Shooter::OnDunkSucceeded.Raise(shooter, false, true); },
         "Idle",
         {"BackboardBreak"}},
        {"a failed dunk", [&] { Shooter::OnDunkFailed.Raise(shooter); }, "Idle", {"Idle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the resets, a state left by the row before would still be showing, and the rows
        // that expect "Idle" would fail.
        panel.passSuccessAnimator->ResetToDefault();
        panel.popUpFeedbackAnimator->ResetToDefault();
        c.raise();
        EXPECT_EQ(PassState(), c.pass);
        EXPECT_THAT(FeedbackState(), testing::AnyOfArray(c.feedback));
        // No world step lies between the event and this read, so a clip that has just been started
        // must still be at 0.
        EXPECT_FLOAT_EQ(panel.popUpFeedbackAnimator->NormalizedTime(), 0.0f) << "from the start";
    }
    EXPECT_EQ(game.Escaped(), "");
}

// The choice varies from shot to shot, so one raise proves little. If both states were equally
// likely, 64 shots would miss one of them with a chance of 2 in 2^64.
TEST_F(ShippedLevelPanelTest, LongShotsChooseBothFeedbacks) {
    std::vector<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        Hoop::OnShotScored.Raise(true);
        seen.push_back(FeedbackState());
    }
    EXPECT_THAT(seen, testing::Contains("GoodShot"));
    EXPECT_THAT(seen, testing::Contains("LongRange"));
}

TEST_F(ShippedLevelPanelTest, TheDunkBarShowsWhileADunkerHoldsTheBall) {
    // The shooter serves as the event's argument; raising the events by hand spares the test from
    // playing up to a real dunk.
    Shooter& dunker = *eng::Instantiate("Shooter").GetComponent<Shooter>();
    ASSERT_TRUE(game.RunUntilLevelCreated());
    BaseGameSystems::LevelSystem()->StartLevel();
    ASSERT_TRUE(panel.IsOpen());
    eng::SceneObject& bar = panel.dunkBarUITapTiming->GetObject();
    EXPECT_FALSE(bar.ActiveSelf()) << "off at the level's start";

    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {{"a dunk that scores", [&] { Shooter::OnDunkSucceeded.Raise(dunker, false, false); }},
                {"a dunk that fails", [&] { Shooter::OnDunkFailed.Raise(dunker); }}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.name);
        // Needed in each round, as the end of the round before has hidden the bar again.
        Shooter::OnDunkerReceivedBall.Raise(dunker);
        EXPECT_TRUE(bar.ActiveSelf());
        c.end();
        EXPECT_FALSE(bar.ActiveSelf());
    }
}

TEST_F(ShippedLevelPanelTest, TheMissionLineTicksOrCrossesAsTheMissionIsDecided) {
    const struct {
        bool success;
        bool tick;
        bool cross;
    } cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.success);
        Vantrel::UI::MissionPanel& mission = *panel.missionPanel;
        // Clears the mark of the round before, so the failing case does not start with a tick
        // already showing.
        mission.PrepareForLevel();
        std::vector<bool> announced;
        // Declared after the vector it writes to, so it is destroyed first and the callback cannot
        // outlive its target. Both are made anew per round, so exactly one announcement is
        // expected.
        const eng::Subscription recording = UIFxEvents::OnMissionStatusUpdate.Subscribe(
            [&announced](bool complete) { announced.push_back(complete); });

        MissionSystem::OnMissionResulted.Raise(c.success);

        EXPECT_EQ(mission.tick->ActiveSelf(), c.tick);
        EXPECT_EQ(mission.cross->ActiveSelf(), c.cross);
        EXPECT_THAT(announced, ElementsAre(c.success));
    }
}

TEST_F(ShippedLevelPanelTest, AtTheLevelsEndTheMissionLineShowsTheMissionsStatus) {
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        // The status is set before the line is prepared. No mission result is raised in this test,
        // so the mark has to come from the status held when the level ends.
        testsupport::GiveEveryLevelAMission(complete);
        Vantrel::UI::MissionPanel& mission = *panel.missionPanel;
        mission.PrepareForLevel();
        ASSERT_FALSE(mission.tick->ActiveSelf());
        ASSERT_FALSE(mission.cross->ActiveSelf());

        // The level is failed in both rounds, so a tick for the completed mission shows that the
        // mark follows the mission and not the level's outcome.
        Commons::Player::PlayerEntity::OnPlayerFailedLevel.Raise();

        EXPECT_EQ(mission.tick->ActiveSelf(), complete);
        EXPECT_EQ(mission.cross->ActiveSelf(), !complete);
    }
}

TEST_F(ShippedLevelPanelTest, ItOpensWhenTheLevelStartsAndClosesWhenTheResultIsIn) {
    ASSERT_TRUE(game.RunUntilLevelCreated());
    EXPECT_FALSE(panel.IsOpen());
    // Puts the animator in a state other than its default, so the "Idle" read after closing is not
    // just what it started with.
    panel.popUpFeedbackAnimator->Play("CoolDunk");

    BaseGameSystems::LevelSystem()->StartLevel();
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
    // The label counts from one, the level index from zero: the level resulted below as 0 is shown
    // as "Level 1".
    EXPECT_EQ(panel.levelIndex->GetText(), "Level 1");
    EXPECT_EQ(panel.ownedCurrencyAmountTxt->GetText(),
              std::to_string(BaseGameSystems::CurrencySystem()->SoftCurrencyAmount()));

    LevelEvents::TriggerLevelResulted(0, true);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(FeedbackState(), "Idle") << "animators back to their default";
    EXPECT_EQ(game.Escaped(), "");
}

TEST_F(ShippedLevelPanelTest, TheFeverBarFollowsTheMeterAndShakesForTheFeversLength) {
    eng::ui::Image& fill = *panel.feverBarFillImg;
    eng::ui::RectNode& parent = *panel.feverBarParent;
    // A copy, taken before any shaking, so the last check compares with the resting place and not
    // with the moving value.
    const eng::Vec2 home = parent.anchoredPosition;

    // A percentage above 1 is cut off: 1.5 gives a target of 1. The target is set at once, while
    // the image gets steps to catch up.
    FeverController::OnFeverPercentageUpdated.Raise(1.5f);
    EXPECT_FLOAT_EQ(panel.targetFeverFill, 1.0f);
    game.world.Step(4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);

    // The fever is given a length of 0.5. The first check falls 6 steps in, while it still runs;
    // the second falls after 36 steps, which must outlast it.
    FeverController::OnFeverActivated.Raise(0.5f);
    game.world.Step(6);
    EXPECT_NE(parent.anchoredPosition, home) << "shaking";
    game.world.Step(30);
    EXPECT_EQ(parent.anchoredPosition, home) << "back in place once the fever's time is over";
}

TEST_F(ShippedLevelPanelTest, TheRestartButtonReplaysTheLevelWithoutStartingIt) {
    ASSERT_TRUE(game.RunUntilLevelCreated());
    BaseGameSystems::LevelSystem()->StartLevel();
    ASSERT_TRUE(panel.IsOpen());
    // Made after the level has started, so the log holds just what the restart button causes.
    testsupport::LevelEventsRecorder events;
    int clicks = 0;
    const eng::Subscription sounds = UIFxEvents::OnButtonClicked.Subscribe([&clicks] { ++clicks; });

    panel.resetButton->GetComponent<eng::ui::Button>()->Click();

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panel.IsOpen());
    ASSERT_TRUE(game.RunUntilLevelCreated());
    // Extra steps give a late start time to show up. The exact log below would then hold a further
    // event, and the panel would have opened.
    game.world.Step(60);
    EXPECT_THAT(events.Log(),
                ElementsAre("OnLevelDestroying(0)", "OnLevelDestroyed(0)", "OnLevelCreated(0)"));
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(game.Escaped(), "");
}

}  // namespace
}  // namespace quellon::ui_testing
