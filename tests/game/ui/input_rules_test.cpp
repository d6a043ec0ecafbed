/*
 * Plays whole gestures on the booted game and checks what each touch sets off: a level start, a
 * store opening, a tap or a throw. A typical test waits for home, creates Outcomes so that nothing
 * from the start-up is counted, touches an object, steps a few frames and reads the counters and
 * panels. Touches enter through the input source rather than through handlers, so the tests cover
 * which of the panels, buttons and player controls takes a touch. The last group runs one back-key
 * check over several things that can be open on home.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "booted_game.h"
#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/core/application.h"
#include "engine/data/instantiate.h"
#include "engine/events/subscription.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "game/bot/autoplay_bot.h"
#include "game/gameplay/dunk_controller.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"
#include "game/store/store_system.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_panel.h"
#include "game/ui/popup_panel.h"
#include "game/ui/start_panel.h"
#include "game/ui/window.h"
#include "support/game_systems_test_access.h"

namespace quellon::ui_testing {
namespace {

using Commons::Levels::LevelEvents;
using ProjectInitializer::UI::HomePanel;
using ProjectInitializer::UI::LevelPanel;
using Vantrel::Init::GameSystemsTestAccess;
using Vantrel::Store::StoreSystem;

// What the presses set off.
struct Outcomes {
    int levelsStarted = 0;
    int storeOpenings = 0;
    int taps = 0;
    int throws = 0;

  private:
    // The counters are declared above the subscriptions and so outlive them. Each handler keeps
    // this object's address, so an Outcomes must not be moved or copied.
    eng::Subscription starts = LevelEvents::OnLevelStarted.Subscribe([this](int) { ++levelsStarted; });
    eng::Subscription stores = StoreSystem::OnStoreClicked.Subscribe([this] { ++storeOpenings; });
    eng::Subscription tapped = PlayerControls::OnTapInputReceived.Subscribe([this] { ++taps; });
    eng::Subscription thrown =
        PlayerControls::OnShootInputReceived.Subscribe([this](eng::Vec3) { ++throws; });
};

HomePanel& Home(BootedGame& game) {
    // The window's reference gives the general panel type, so the home panel is looked up as a
    // component on the same object.
    return *game.Window().homePanel->GetObject().GetComponent<HomePanel>();
}

bool Shows(const Commons::UI::Panel* panel) {
    // A hidden panel can still report itself open, and an inactive parent hides it too, so both
    // are asked. A null panel, such as one already destroyed, counts as not shown.
    return panel != nullptr && panel->IsOpen() && panel->GetObject().ActiveInHierarchy();
}

TEST(InputRulesTest, TheStoreButtonOpensTheStoreWithoutStartingTheLevel) {
    BootedGame game;
    ASSERT_TRUE(game.RunUntilHomeShows());
    Outcomes outcomes;

    game.Tap(Home(game).storeButton->GetObject());
    game.world.Step(5);

    EXPECT_EQ(outcomes.storeOpenings, 1);
    EXPECT_EQ(outcomes.levelsStarted, 0);
    EXPECT_TRUE(Shows(game.Window().storePanel.Get()));
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, TheStoreButtonDoesNothingBeforeTheStoreIsReady) {
    BootedGame game;
    // The panels are built when the first level's scene loads, so they meet a store still fetching.
    GameSystemsTestAccess::InstallStoreSystem();
    ASSERT_TRUE(game.RunUntilHomeShows());
    eng::ui::Button& button = *Home(game).storeButton;
    // Confirms that the panel did meet the unready store; with a working button the test would
    // prove nothing.
    ASSERT_FALSE(button.Interactable());
    Outcomes outcomes;

    game.Tap(button.GetObject());
    game.world.Step(5);

    EXPECT_EQ(outcomes.storeOpenings, 0);
    EXPECT_EQ(outcomes.levelsStarted, 0) << "a press on a button that is off is still the button's";
    EXPECT_TRUE(Shows(&Home(game)));
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, TheTapThatStartsATutorialLevelLeavesTheTutorialShown) {
    BootedGame game(0);
    ASSERT_TRUE(game.RunUntilHomeShows());
    Outcomes outcomes;

    // The level starts on the press, so the lift of the same touch arrives in a running level and
    // must not count as the player's tap.
    game.Tap(Home(game).GetObject());
    game.world.Step(5);

    EXPECT_EQ(outcomes.levelsStarted, 1);
    EXPECT_EQ(outcomes.taps, 0);
    EXPECT_TRUE(Shows(game.Window().tutorialPanel.Get()));

    // The player's own first tap is the one that hides it.
    game.Tap(Home(game).GetObject());
    // The home object only supplies a screen position here. It no longer starts a level, so the
    // touch reaches the player controls.
    EXPECT_EQ(outcomes.taps, 1);
    EXPECT_FALSE(Shows(game.Window().tutorialPanel.Get()));
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, ATapWhileTheStartPanelIsUpStartsNothing) {
    BootedGame game;
    ASSERT_TRUE(game.world.RunUntil(
        [&game] {
            // Looked up afresh in each frame, because the window does not exist until the start-up
            // has come far enough. Unlike RunUntilHomeShows, this waits for home while the start
            // panel is still there.
            const auto* window = eng::FindFirst<ProjectInitializer::UI::Window>();
            return window != nullptr && window->startPanel.Get() != nullptr && Shows(window->homePanel.Get());
        },
        60 * 10))
        << "home opens under the start panel";
    Outcomes outcomes;

    game.Tap(Home(game).GetObject());
    EXPECT_EQ(outcomes.levelsStarted, 0);
    ASSERT_TRUE(game.RunUntilHomeShows());
    // Checked again once the start panel is gone, so a tap that was only held back would show up
    // too.
    EXPECT_EQ(outcomes.levelsStarted, 0);
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, AStartPanelOpenedWhenTheLoadingIsDoneGoesAtOnce) {
    BootedGame game;
    ASSERT_TRUE(game.RunUntilHomeShows());
    // Held as a reference that reads null after the panel is destroyed, which is how the test sees
    // it go.
    eng::Ref<Vantrel::UI::StartPanel> panel =
        eng::Instantiate("StartPanel", &eng::CreateObject("Canvas")).GetComponent<Vantrel::UI::StartPanel>();
    panel->Initialize(nullptr, nullptr);

    panel->Open();
    game.world.Step();
    EXPECT_EQ(panel.Get(), nullptr) << "the first step already sees the finished progress";
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, RestartPressedBetweenAWinAndItsResultReplaysTheLevelWithoutAResultPanel) {
    BootedGame game(3);
    ASSERT_TRUE(game.RunUntilHomeShows());
    int resulted = 0;
    std::vector<int> created;
    // The handler takes whatever arguments the event passes, as only the number of results
    // matters.
    const eng::Subscription results =
        LevelEvents::OnLevelResulted.Subscribe([&resulted](auto&&...) { ++resulted; });
    // Subscribed after the first level was created, so the list holds only levels created by the
    // restart.
    const eng::Subscription creations =
        LevelEvents::OnLevelCreated.Subscribe([&created](int index) { created.push_back(index); });
    game.Tap(Home(game).GetObject());
    game.world.Step(5);
    // The cast to a reference throws if the current player is of another type, so a wrong set-up
    // cannot pass unnoticed.
    dynamic_cast<Commons::Player::PlayerEntity&>(*Commons::Player::PlayerEntity::Current()).CompleteLevel();
    game.world.Step();
    ASSERT_EQ(resulted, 0) << "the level ends after a delay";

    const auto& levelPanel = *game.Window().levelPanel->GetObject().GetComponent<LevelPanel>();
    game.Tap(*levelPanel.resetButton);
    ASSERT_TRUE(game.world.RunUntil([&created] { return !created.empty(); }, 60 * 10));
    // Another 300 frames, so that a result still pending from the win has time to arrive and be
    // counted.
    game.world.Step(60 * 5);

    // One entry with the same index: the level was rebuilt once and the win did not move the game
    // on to index 4.
    EXPECT_EQ(created, std::vector<int>{3});
    EXPECT_EQ(resulted, 0);
    EXPECT_FALSE(Shows(game.Window().levelSuccessPanel.Get()));
    EXPECT_EQ(game.Escaped(), "");
}

bool SomeoneHoldsTheBall() {
    for (const Shooter* shooter : eng::World::Current().FindAll<Shooter>())
        if (shooter->BallInPossession() != nullptr) return true;
    return false;
}

TEST(InputRulesTest, HoldingTheStartingTapPastTheFirstPossessionThrowsNothing) {
    BootedGame game(0);
    ASSERT_TRUE(game.RunUntilHomeShows());
    Outcomes outcomes;
    const eng::SceneObject& home = Home(game).GetObject();

    game.Press(home);
    // Only the press has happened so far, so the level starts when the finger goes down and the
    // same touch is still held when play begins.
    ASSERT_EQ(outcomes.levelsStarted, 1);
    ASSERT_TRUE(game.world.RunUntil(SomeoneHoldsTheBall, 60 * 10));
    // Holds on for 30 more frames with the ball in someone's hands, where a touch begun now would
    // wind up a throw. The lift after it must let nothing go.
    game.world.Step(30);
    game.Release(home);
    game.world.Step(60);

    EXPECT_EQ(outcomes.taps, 0);
    EXPECT_EQ(outcomes.throws, 0);

    // The next touch is the player's own and throws.
    game.Press(home);
    game.world.Step(30);
    game.Release(home);
    game.world.Step(5);
    // The same hold and lift as before now count once each, so only the touch that began before
    // the level is ignored.
    EXPECT_EQ(outcomes.taps, 1);
    EXPECT_EQ(outcomes.throws, 1);
    EXPECT_EQ(game.Escaped(), "");
}

TEST(InputRulesTest, ATapDuringADunkReachesTheDunk) {
    BootedGame game(8);  // its level has a dunker
    ASSERT_TRUE(game.RunUntilHomeShows());
    Vantrel::Bot::AutoplayBot bot;
    // The bot plays until a dunk begins. It is a local that goes before the game does, so the
    // scripted input takes over again below.
    game.world.Engine().GetInput().SetSource(&bot);
    const auto dunk = [] {
        // Searched on each call, as the level or its dunk controller may not exist yet; both cases
        // come back as null.
        const LevelController* level = eng::FindFirst<LevelController>();
        return level != nullptr ? level->GetDunkController() : nullptr;
    };
    ASSERT_TRUE(
        game.world.RunUntil([&dunk] { return dunk() != nullptr && dunk()->DunkInitiated(); }, 60 * 60));
    game.world.Engine().GetInput().SetSource(&game.input);
    Outcomes outcomes;

    const eng::Input& input = eng::Input::Current();
    const eng::Vec2 centre{input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.5f};
    game.input.AddTouch(eng::Time::FrameCount() + 1, {0, eng::TouchEventKind::Began, centre});
    // Both events are queued before stepping, for the next frame and the one after, and Step(2)
    // runs exactly those two. They aim at the middle of the screen, so no object is needed as a
    // target.
    game.input.AddTouch(eng::Time::FrameCount() + 2, {0, eng::TouchEventKind::Ended, centre});
    game.world.Step(2);

    EXPECT_EQ(outcomes.taps, 1);
    EXPECT_FALSE(dunk()->DunkInitiated()) << "the tap decided the dunk";
    EXPECT_EQ(game.Escaped(), "");
}

// What is open when the back key goes down, and what must hold after it; each on a booted game with
// home showing, in a process of its own (the start-up fills the registry once per process).
struct BackKeyCase {
    const char* name;
    // Brings up what the key should close. It may be empty, for the case where home alone is
    // showing.
    std::function<void(BootedGame&)> open;
    // Must be false after opening and true after the key. For home alone it is true from the
    // start, and the checks on home and on quitting carry the case.
    std::function<bool(BootedGame&)> closed;
};

const BackKeyCase kBackKeyCases[] = {
    {"APopup",
     [](BootedGame& game) {
         // The shipped pop-ups sit on result panels that are hidden on home, so one of its own.
         eng::Instantiate("ZoneUnlockPopup", &eng::CreateObject("Canvas"))
             .GetComponent<PopupPanel>()
             ->Open(0.0f);
         game.world.Step(5);
     },
     [](BootedGame&) {
         // Closed means that no pop-up is open, so it also holds if the pop-up was destroyed on
         // closing.
         for (const PopupPanel* popup : eng::World::Current().FindAll<PopupPanel>())
             if (popup->IsOpen()) return false;
         return true;
     }},
    {"TheStore",
     [](BootedGame& game) {
         game.Tap(Home(game).storeButton->GetObject());
         game.world.Step(5);
     },
     [](BootedGame& game) { return !game.Window().storePanel->IsOpen(); }},
    {"HomeOnly", nullptr, [](BootedGame&) { return true; }},
};

class BackKeyTest : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyTest, ClosesWhatIsOnTopAndNeverQuitsFromHome) {
    const BackKeyCase& c = GetParam();
    BootedGame game;
    ASSERT_TRUE(game.RunUntilHomeShows());
    // A function made from nullptr tests as false, so the home-only case goes straight to the key.
    if (c.open) {
        c.open(game);
        ASSERT_FALSE(c.closed(game)) << "the case's opening did nothing";
    }

    game.PressBack();
    // Gives 30 frames for a panel to close, and for a quit request to appear if the key had caused
    // one.
    game.world.Step(30);

    EXPECT_TRUE(c.closed(game));
    // Home must remain in each case: the key closes what lies over it and does not close home as
    // well.
    EXPECT_TRUE(Shows(&Home(game)));
    EXPECT_FALSE(eng::Application::QuitRequested());
    EXPECT_EQ(game.Escaped(), "");
}

INSTANTIATE_TEST_SUITE_P(OpenOnHome, BackKeyTest, ::testing::ValuesIn(kBackKeyCases),
                         [](const ::testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quellon::ui_testing
