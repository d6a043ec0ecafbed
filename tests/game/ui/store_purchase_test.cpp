/*
 * Plays one purchase from start to finish through taps and a swipe: from the home screen into the
 * store, across to the shooter tab, through the unlock and out again. It checks the balance, the
 * worn skin and the analytics event sent on closing. Each stage waits for the panel to be ready,
 * because a tap during a glide or an unlock would not act as intended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "booted_game.h"
#include "commons/init/base_game_systems.h"
#include "commons/shop/currency_system.h"
#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "game/init/game_systems.h"
#include "game/services/game_parameters.h"
#include "game/skins/data/skin_data.h"
#include "game/store/store_system.h"
#include "game/ui/home_panel.h"
#include "game/ui/store/store_tab_glider.h"
#include "game/ui/store_panel.h"
#include "game/ui/window.h"
#include "support/recording_analytics.h"

namespace quellon::ui_testing {
namespace {

// Has to cover the shooter skin price, which the test asserts before it buys.
constexpr int kSavedCoins = 5000;

int Balance() {
    return Commons::Init::BaseGameSystems::CurrencySystem()->SoftCurrencyAmount();
}

// Throws when the path is not found, so a renamed node fails the test with its path in the
// message.
const eng::SceneObject& Child(const Commons::UI::Panel& panel, const char* path) {
    const eng::SceneObject* found = panel.GetObject().Find(path);
    if (found == nullptr) throw std::runtime_error(std::string("no ") + path);
    return *found;
}

// A player with coins to spare buys a random shooter skin the way a finger would.
TEST(StorePurchase, AShooterSkinBoughtFromHomeIsPaidWornAndReportedWhenTheStoreCloses) {
    // Created before the game so that it is in place from the boot onwards.
    testsupport::RecordingAnalytics analytics;
    BootedGame game(0, kSavedCoins);
    ASSERT_TRUE(game.RunUntilHomeShows());
    ProjectInitializer::UI::Window& window = game.Window();
    auto* home = static_cast<ProjectInitializer::UI::HomePanel*>(window.homePanel.Get());
    // The home panel can show before its store button accepts input, so the tap has to wait for
    // it.
    ASSERT_TRUE(game.world.RunUntil([home] { return home->storeButton->Interactable(); }, 600));
    const int price =
        Vantrel::Support::Parameters::GameParameters::Instance()->GetInt("ShooterSkin_Unlock_Price");
    ASSERT_GE(Balance(), price) << "the save covers the price";

    std::vector<std::string> bought;
    const eng::Subscription purchases = Vantrel::Store::StoreSystem::OnPlayRandomUnlockAnimation.Subscribe(
        [&bought](const std::string& name) { bought.push_back(name); });
    game.Tap(home->storeButton->GetObject());
    auto* store = static_cast<Vantrel::UI::StorePanel*>(window.storePanel.Get());
    ASSERT_TRUE(store->IsOpen());
    // A quarter of the screen to the left over the ball list carries the carousel one tab on.
    const float width = static_cast<float>(game.input.Width());
    // Five moves of a twentieth of the width make a quarter. On a screen 1080 wide that is five
    // moves of -54, or -270 in all.
    game.Swipe(Child(*store, "Carousel/Pages/BallPage/List"), {-width / 20.0f, 0.0f}, 5);
    const Vantrel::UI::Store::StoreTabGlider& glider = *store->storeTabGlider;
    ASSERT_TRUE(game.world.RunUntil([&] { return !store->IsOnTheMove(); }, 600));
    ASSERT_EQ(glider.CurrentType(), SkinTypes::ShooterSkin);
    const int before = Balance();
    game.Tap(Child(*store, "UnlockButton"));

    // The animation event names the skin that was picked at random, and exactly one proves that a
    // single purchase was made.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(Balance(), before - price);
    std::vector<std::string> shooters;
    for (const auto& skin : Vantrel::Init::GameSystems::StoreSystem()
                                ->GetSkins<Vantrel::Gameplay::Skins::Data::ShooterSkinData>())
        shooters.push_back(skin->Name());
    EXPECT_THAT(shooters, ::testing::Contains(bought.front()));
    // The new skin is put on only at the end of the unlock, and closing is ignored until then.
    ASSERT_TRUE(game.world.RunUntil([store] { return !store->IsBusy(); }, 600));
    EXPECT_EQ(Vantrel::Init::GameSystems::StoreSystem()->Record()->CurrentSkins()[1], bought.front());

    game.Tap(Child(*store, "CloseButton"));
    EXPECT_FALSE(store->IsOpen());
    const auto events = analytics.Events();
    // Searches from the end, so the latest closing event is the one examined.
    const auto closed = std::find_if(events.rbegin(), events.rend(),
                                     [](const auto& call) { return call.text == "STORE_CLOSED"; });
    ASSERT_NE(closed, events.rend());
    EXPECT_EQ(closed->parameters, (eng::platform::AnalyticsParameters{{"HasSpentCurrency", true}}));
    EXPECT_EQ(game.Escaped(), "");
}

}  // namespace
}  // namespace quellon::ui_testing
