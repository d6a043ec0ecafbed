/*
 * Checks the home panel alone, made inside the shipped game, by calling its handlers and raising
 * the events it listens to. The store tests cover both orders of panel and store becoming ready;
 * the others cover the shown level and balance, the press that starts a level, and the mission
 * line. Being open and being active are separate states here: a panel can be hidden and still be
 * open, and it goes on following events.
 */
#include "game/ui/home_panel.h"

#include <gtest/gtest.h>

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/store/store_system.h"
#include "game/ui/mission_panel.h"
#include "game/ui/store_panel.h"
#include "game/ui/ui_fx_events.h"
#include "shipped_game.h"
#include "support/game_systems_test_access.h"

namespace quellon::ui_testing {
namespace {

using Commons::Init::BaseGameSystems;
using Commons::Levels::LevelEvents;
using ProjectInitializer::UI::HomePanel;
using Vantrel::Init::GameSystems;
using Vantrel::Init::GameSystemsTestAccess;
using Vantrel::Store::StoreSystem;

// Counts how often the store was opened.
struct StoreOpenings {
    int count = 0;
    // The handler holds this object's address, so the counter must stay where it was created while
    // the subscription lives.
    eng::Subscription subscription = StoreSystem::OnStoreClicked.Subscribe([this] { ++count; });
};

// Each order in a process of its own: the start-up fills the registry once per process.
class StoreReadinessTest : public ::testing::TestWithParam<bool> {};

TEST_P(StoreReadinessTest, TheStoreButtonWorksOnceTheStoreIsReadyWhicheverComesFirst) {
    const bool readyBeforeSetUp = GetParam();
    ShippedGame game;
    ASSERT_TRUE(GameSystems::StoreSystem()->IsReady()) << "the start-up scene readies it";
    // Puts in a store that is not ready yet. It has to happen before the panel is made, because
    // the panel takes the button's first state from the store it finds.
    if (!readyBeforeSetUp) GameSystemsTestAccess::InstallStoreSystem();
    HomePanel& home = game.MakePanel<HomePanel>("HomePanel");
    home.Open();
    eng::ui::Button& store = *home.storeButton;
    StoreOpenings openings;

    EXPECT_EQ(store.Interactable(), readyBeforeSetUp);
    if (!readyBeforeSetUp) {
        store.Click();
        EXPECT_EQ(openings.count, 0) << "does nothing before the store is ready";
        // Raised by hand in place of the store finishing its work; the button must switch on
        // within the event, as no frame is stepped.
        StoreSystem::OnStoreIsReady.Raise();
        EXPECT_TRUE(store.Interactable());
    }
    // Both orders must end at exactly one opening, because the earlier click on the disabled
    // button counted for nothing.
    store.Click();
    EXPECT_EQ(openings.count, 1);
    EXPECT_EQ(game.Escaped(), "");
}

INSTANTIATE_TEST_SUITE_P(BothOrders, StoreReadinessTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GetParam() is true when the store is ready first, so each name
                             // states the order that was run.
                             return info.param ? "ReadyBeforeThePanel" : "ReadyAfterThePanel";
                         });

TEST(HomePanelTest, ItShowsTheStoredLevelAndTheBalanceAlsoWhileHidden) {
    // The stored index counts from 0 and the label from 1, so index 7 reads "Level 8".
    ShippedGame game(7);
    HomePanel& home = game.MakePanel<HomePanel>("HomePanel");
    EXPECT_EQ(home.levelNumber->GetText(), "Level 8");
    // Read from the system, so the test does not depend on the amount a new game starts with.
    const int balance = BaseGameSystems::CurrencySystem()->SoftCurrencyAmount();
    EXPECT_EQ(home.ownedCurrencyAmountTxt->GetText(), std::to_string(balance));

    home.SetHidden(true);
    BaseGameSystems::CurrencySystem()->AddSoftCurrency(1234, false);
    EXPECT_EQ(home.ownedCurrencyAmountTxt->GetText(), std::to_string(balance + 1234));
}

TEST(HomePanelTest, APressOnThePanelStartsTheLevelAndHidesThePanelWithoutClosingIt) {
    ShippedGame game;
    HomePanel& home = game.MakePanel<HomePanel>("HomePanel");
    EXPECT_FALSE(home.IsOpen());
    ASSERT_TRUE(game.RunUntilLevelCreated());
    ASSERT_TRUE(home.IsOpen()) << "a created level opens it";
    ASSERT_TRUE(home.GetObject().ActiveSelf());
    int started = 0;
    int clicks = 0;
    const eng::Subscription starts = LevelEvents::OnLevelStarted.Subscribe([&started](int) { ++started; });
    const eng::Subscription sounds = UIFxEvents::OnButtonClicked.Subscribe([&clicks] { ++clicks; });

    // Calls the handler directly, so no hit test or input frame is involved.
    home.OnPointerDown(eng::ui::PointerData{});

    EXPECT_EQ(started, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(home.GetObject().ActiveSelf());
    // Still open although its object is inactive, so whether the panel can be seen has to be asked
    // of both.
    EXPECT_TRUE(home.IsOpen());
    EXPECT_EQ(game.Escaped(), "");
}

TEST(HomePanelTest, TheMissionLineHidesWhileTheStoreIsOpen) {
    ShippedGame game;
    HomePanel& home = game.MakePanel<HomePanel>("HomePanel");
    home.Open();
    eng::SceneObject& mission = home.missionPanel->GetObject();
    ASSERT_TRUE(mission.ActiveSelf());

    Vantrel::UI::StorePanel::OnStorePanelStateUpdated.Raise(true);
    EXPECT_FALSE(mission.ActiveSelf());
    Vantrel::UI::StorePanel::OnStorePanelStateUpdated.Raise(false);
    EXPECT_TRUE(mission.ActiveSelf());
}

}  // namespace
}  // namespace quellon::ui_testing
