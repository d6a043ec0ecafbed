/*
 * Boots the "Init" scene and checks what its Scenes component does: it loads "Main" after a delay,
 * makes a loaded scene the active one and loads "Main" again when the game is reloaded. The
 * constructor of ScenesTest subscribes, boots and then looks up the component; the tests step the
 * world and compare the order of raised events with the scenes present.
 */
#include "commons/levels/scenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commons/levels/lifecycle.h"
#include "engine/object/world.h"
#include "level_fixture.h"

namespace quellon::Commons::Levels::test {
namespace {

using ::testing::ElementsAre;

// The start-up scene "Init" with its Scenes component, booted as the game boots it.
class ScenesTest : public LevelFixture {
  protected:
    ScenesTest() {
        // Both subscriptions come before Boot, because OnInitSceneLoaded is already raised by the
        // time it returns.
        subscriptions.Add(
            Scenes::OnInitSceneLoaded.Subscribe([this] { raised.push_back("OnInitSceneLoaded"); }));
        subscriptions.Add(
            Scenes::OnMainSceneLoaded.Subscribe([this] { raised.push_back("OnMainSceneLoaded"); }));
        world.Engine().Boot("Init");
        scenes = eng::FindFirst<Scenes>();
    }

    bool MainLoaded() { return world.World().FindScene("Main") != nullptr; }
    const std::string& ActiveScene() { return world.World().ActiveScene()->Name(); }

    std::vector<std::string> raised;
    // Declared after raised and so destroyed before it, which keeps a late event from reaching a
    // vector that is gone.
    eng::SubscriptionSet subscriptions;
    // Hides the fixture's member of the same name, which holds the list of level scenes.
    Scenes* scenes = nullptr;
};

TEST_F(ScenesTest, LoadsMainAfterTheDelayOfScaledTime) {
    ASSERT_NE(scenes, nullptr);
    EXPECT_THAT(raised, ElementsAre("OnInitSceneLoaded"));
    EXPECT_EQ(ActiveScene(), "Init");
    ASSERT_NE(scenes->mainSceneLoadingDelayTimer, nullptr);
    EXPECT_EQ(scenes->mainSceneLoadingDelayTimer->Id(), "main_scene_loading_delay_timer");

    // The delay counts game time: it stands still while the game is paused.
    eng::Time::SetScale(0.0f);
    // Longer than the 2 seconds of the delay, so a timer on real time would have loaded "Main" by
    // now.
    StepSeconds(3.0);
    EXPECT_FALSE(MainLoaded());
    eng::Time::SetScale(1.0f);
    StepSeconds(1.9);
    EXPECT_FALSE(MainLoaded());
    // 114 frames at normal speed and 12 more make 126, past the 120 of the delay.
    StepSeconds(0.2);

    EXPECT_TRUE(MainLoaded());
    EXPECT_EQ(ActiveScene(), "Main") << "new objects land in the scene loaded last";
    EXPECT_THAT(raised, ElementsAre("OnInitSceneLoaded", "OnMainSceneLoaded"));
    EXPECT_TRUE(events.Log().empty()) << "without loadLevelOnStart no level is set up";
}

TEST_F(ScenesTest, EveryLoadedSceneBecomesActive) {
    world.Engine().LoadSceneAsync("Other");
    Step();
    EXPECT_EQ(ActiveScene(), "Other");

    world.Engine().UnloadSceneAsync("Other");
    Step();
    EXPECT_EQ(ActiveScene(), "Init") << "the engine falls back to the scene loaded last";
    // "Other" raises neither event, and the few frames run here are too short for "Main" to load.
    EXPECT_THAT(raised, ElementsAre("OnInitSceneLoaded"));
}

TEST_F(ScenesTest, ReloadingTheGameLoadsMainAgain) {
    StepSeconds(2.2);
    ASSERT_TRUE(MainLoaded());
    const int firstHandle = world.World().FindScene("Main")->Handle();

    Lifecycle::TriggerReloadGame();
    // One frame is enough: the reload does not wait for the start-up delay again.
    Step();

    ASSERT_TRUE(MainLoaded());
    // The name is the same as before, so the handle is what shows that the scene was really loaded
    // anew.
    EXPECT_NE(world.World().FindScene("Main")->Handle(), firstHandle);
    EXPECT_THAT(raised, ElementsAre("OnInitSceneLoaded", "OnMainSceneLoaded", "OnMainSceneLoaded"));
}

TEST_F(ScenesTest, ADisabledComponentNoLongerAnswers) {
    scenes->SetEnabled(false);

    world.Engine().LoadSceneAsync("Other");
    Lifecycle::TriggerReloadGame();
    // Three frames are far short of the start-up delay, so "Main" could have come in through the
    // reload alone.
    Step(3);

    EXPECT_EQ(ActiveScene(), "Init");
    EXPECT_FALSE(MainLoaded());
}

}  // namespace
}  // namespace quellon::Commons::Levels::test
