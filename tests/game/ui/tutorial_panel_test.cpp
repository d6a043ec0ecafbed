/*
 * Drives the tutorial panel with level, player and tap events and checks when it and its hints are
 * visible. A level start shows it, while a tap or the end of a level hides it. The panel's public
 * settings are changed before the event that should obey them.
 */
#include "game/ui/tutorial_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"
#include "game/gameplay/player_controls.h"
#include "shipped_game.h"

namespace quellon::ui_testing {
namespace {

using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;
using ProjectInitializer::UI::TutorialPanel;

bool Shown(const eng::Ref<eng::SceneObject>& object) {
    return object->ActiveSelf();
}

TEST(TutorialPanelTest, ItShowsOnTheLevelsBeforeTheLastTutorialLevelOrOnEveryLevelWithoutOne) {
    // A positive limit shows the panel on levels below it, so 3 gives levels 0, 1 and 2, and 1
    // gives level 0 alone. Zero or a negative limit means no limit.
    const struct {
        int lastLevelWhereTutorialIsShown;
        std::string shownOn;  // for levels 0 to 5, 'y' where it shows
    } cases[] = {{3, "yyynnn"}, {0, "yyyyyy"}, {-1, "yyyyyy"}, {1, "ynnnnn"}};
    ShippedGame game;
    auto& panel = game.MakePanel<TutorialPanel>("TutorialPanel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastLevelWhereTutorialIsShown);
        panel.lastLevelWhereTutorialIsShown = c.lastLevelWhereTutorialIsShown;
        std::string shownOn;
        for (int level = 0; level < 6; ++level) {
            LevelEvents::TriggerLevelStarted(level);
            shownOn += panel.GetObject().ActiveSelf() ? 'y' : 'n';
            // Hides the panel before the next turn, so a 'y' always comes from that turn's level
            // start and is not left over.
            PlayerEntity::OnPlayerCompletedLevel.Raise();
            EXPECT_FALSE(panel.GetObject().ActiveSelf()) << "the level's end hides it";
        }
        EXPECT_EQ(shownOn, c.shownOn);
    }
}

TEST(TutorialPanelTest, ATapHidesItAndTheAimHintStaysHiddenForTheRun) {
    ShippedGame game;
    auto& panel = game.MakePanel<TutorialPanel>("TutorialPanel");
    ASSERT_TRUE(panel.showTutorials);
    PlayerControls::OnTapInputReceived.Raise();
    EXPECT_FALSE(panel.GetObject().ActiveSelf()) << "a tap before it opens changes nothing";

    LevelEvents::TriggerLevelStarted(0);
    ASSERT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(panel.aimTutorialPanel));
    ASSERT_FALSE(panel.timedObjects.empty());
    EXPECT_TRUE(Shown(panel.timedObjects.front()));

    PlayerControls::OnTapInputReceived.Raise();
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    // A tap deactivates the object but leaves the panel open, which is why the next level start
    // can show it again.
    EXPECT_TRUE(panel.IsOpen()) << "hidden, not closed";
    for (const auto* hint :
         {&panel.aimTutorialPanel, &panel.flickTutorialPanel, &panel.trampolineTutorialPanel})
        EXPECT_FALSE(Shown(*hint));
    EXPECT_FALSE(Shown(panel.timedObjects.front()));

    LevelEvents::TriggerLevelStarted(1);
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
    // The second start brings back the timed hints but not the aim hint.
    EXPECT_FALSE(Shown(panel.aimTutorialPanel));
    EXPECT_TRUE(Shown(panel.timedObjects.front()));
}

TEST(TutorialPanelTest, TheTimedHintsGoAfterTheTutorialsDurationOfRealTime) {
    ShippedGame game;
    auto& panel = game.MakePanel<TutorialPanel>("TutorialPanel");
    panel.tutorialDuration = 1.0f;
    // Game time runs at a tenth of real time here. At 60 frames a second, 50 frames are 0.83 real
    // seconds and 70 are 1.17, either side of the one-second duration, while scaled time would
    // have reached only 0.12.
    eng::Time::SetScale(0.1f);
    LevelEvents::TriggerLevelStarted(0);
    game.world.Step(50);
    EXPECT_TRUE(Shown(panel.timedObjects.front()));
    game.world.Step(20);
    EXPECT_FALSE(Shown(panel.timedObjects.front()));
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
}

TEST(TutorialPanelTest, SwitchedOffItNeverShows) {
    ShippedGame game;
    // Instantiated by hand so that the switch is already off when Initialize runs.
    auto& panel = *game.Instantiate("TutorialPanel").GetComponent<TutorialPanel>();
    panel.showTutorials = false;
    panel.Initialize(nullptr, nullptr);
    LevelEvents::TriggerLevelStarted(0);
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    EXPECT_FALSE(panel.IsOpen());
}

}  // namespace
}  // namespace quellon::ui_testing
