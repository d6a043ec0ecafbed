/*
 * Checks the store panel inside a booted game: how it opens and closes, how its icons are listed,
 * how the tab carousel drives the camera and the unlock button, and how a random unlock plays out.
 * One fixture runs its test once per way of closing, the other runs its tests once per screen
 * shape. Subscriptions write the events they hear into fixture fields, and tests clear those
 * fields just before the act they measure. The carousel and the roulette take many frames, so a
 * test has to step the world until they rest before it reads the result.
 */
#include "game/ui/store_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <optional>
#include <stdexcept>

#include "commons/init/base_game_systems.h"
#include "commons/shop/currency_system.h"
#include "engine/events/subscription.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/game_parameters.h"
#include "game/skins/data/skin_data.h"
#include "game/store/store_system.h"
#include "game/ui/store/icon_holder.h"
#include "game/ui/store/store_tab_glider.h"
#include "game/ui/store/tab_slider.h"
#include "game/ui/ui_fx_events.h"
#include "result_screens_fixture.h"

namespace quellon::ui_testing {
namespace store_panel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantrel::UI::StorePanel;

// The back key reaches the top window panel, which acts as its close button.
enum class CloseBy { CloseButton, BackKey };

class StorePanelTest : public ResultScreensTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(StorePanelTest, OpensWithTheStoreAndClosesItThroughItsCloseButtonOrTheBackKey) {
    Boot(0);
    std::vector<bool> states;
    // The vector is declared before the subscription, so it outlives the handler that writes to
    // it.
    const eng::Subscription recorded =
        StorePanel::OnStorePanelStateUpdated.Subscribe([&](bool open) { states.push_back(open); });

    Store().OpenStore();
    ASSERT_TRUE(store->IsOpen());
    // The back key case below acts on the top of the stack, so the store must be the only panel
    // there for both cases to exercise the same panel.
    ASSERT_THAT(window.stack, ElementsAre(store));
    EXPECT_THAT(states, ElementsAre(true));

    if (GetParam() == CloseBy::CloseButton)
        store->closeButton->Click();
    else
        window.stack.back()->OnBackButtonPressed();
    // The panel and the store system each keep an open state, and both have to agree. The recorded
    // list also shows that closing raised its event once.
    EXPECT_FALSE(store->IsOpen());
    EXPECT_FALSE(Store().IsStoreOpen());
    EXPECT_THAT(states, ElementsAre(true, false));
    EXPECT_THAT(window.stack, IsEmpty());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// each value of the enum gets its own plain word.
INSTANTIATE_TEST_SUITE_P(Closing, StorePanelTest, ::testing::Values(CloseBy::CloseButton, CloseBy::BackKey),
                         [](const auto& info) {
                             return std::string(info.param == CloseBy::CloseButton ? "CloseButton"
                                                                                   : "BackKey");
                         });

using Vantrel::UI::Store::IconHolder;

// Keeps the order of the icons, since the callers compare the list order and not just its content.
std::vector<std::string> Names(const std::vector<IconHolder*>& icons) {
    std::vector<std::string> names;
    for (const IconHolder* icon : icons)
        names.push_back(icon->Skin()->Name());
    return names;
}

// The store of a booted game once its start-up step has owned the defaults, on a phone of each shape.
class StoreListTest : public ResultScreensTest, public ::testing::WithParamInterface<eng::Vec2> {
  protected:
    // Boot comes first because the later lines use the running game. The one second of stepping
    // lets the start-up step finish before the subscriptions are made, so events from that stretch
    // never reach the recorded lists.
    void SetUp() override {
        Boot(0);
        eng::Input::Current().SetScreenSize(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
        StepSeconds(1.0);
        recorded.push_back(Vantrel::Store::StoreSystem::OnUpdateSkinCamera.Subscribe(
            [this](std::optional<SkinTypes> type) { cameras.push_back(type); }));
        recorded.push_back(Vantrel::Store::StoreSystem::OnSkinEquiped.Subscribe(
            [this](const std::string& name) { equips.push_back(name); }));
        recorded.push_back(UIFxEvents::OnRandomSelectionStep.Subscribe([this] { ++selectionSteps; }));
        recorded.push_back(UIFxEvents::OnNewSkinUnlocked.Subscribe([this] { ++reveals; }));
    }
    // Lists the skin names of one type in the order the store system returns them, which tests
    // rely on when they index into the result. Each type has its own data class, so the generic
    // lambda serves three different element types. A value outside the three gives an empty list.
    static std::vector<std::string> Catalogue(SkinTypes type) {
        std::vector<std::string> names;
        auto add = [&names](const auto& skins) {
            for (const auto& skin : skins)
                names.push_back(skin->Name());
        };
        if (type == SkinTypes::BallSkin)
            add(Store().GetSkins<Vantrel::Gameplay::Skins::Data::BallSkinData>());
        if (type == SkinTypes::ShooterSkin)
            add(Store().GetSkins<Vantrel::Gameplay::Skins::Data::ShooterSkinData>());
        if (type == SkinTypes::PoolSkin)
            add(Store().GetSkins<Vantrel::Gameplay::Skins::Data::PoolSkinData>());
        return names;
    }
    // Writes to the record directly, so a test can own a chosen skin without the random pick of
    // the unlock button.
    static void Unlock(const std::string& name) { Store().Record()->AddToUnlockedSkins(name); }
    static int Price(const char* key) {
        return Vantrel::Support::Parameters::GameParameters::Instance()->GetInt(key);
    }
    // Adds to the balance and does not set it. A test that needs an exact amount passes the
    // difference from the current balance.
    static void Give(int coins) {
        Commons::Init::BaseGameSystems::CurrencySystem()->AddSoftCurrency(coins, false);
    }
    static int Balance() { return Commons::Init::BaseGameSystems::CurrencySystem()->SoftCurrencyAmount(); }
    // Steps one frame after opening, so checks see the panel after it has had an update. The
    // reopening test calls OpenStore itself because it looks at the events before that frame.
    void Open() {
        Store().OpenStore();
        world.Step();
    }
    void Close() { store->closeButton->Click(); }
    Vantrel::UI::Store::StoreTabGlider& Glider() { return *store->storeTabGlider; }
    // A tap on the selector's section; the carousel glides there on its own.
    void TapSection(int section) {
        Glider().controlSlider->sectionButtons[static_cast<std::size_t>(section)]->Click();
    }
    // The current type alone is not enough, because the panel must also report that it has come to
    // rest.
    bool ReachedTab(SkinTypes type) { return Glider().CurrentType() == type && !store->IsOnTheMove(); }
    // Waits at most 600 frames for the carousel to stand exactly on the tab's stop. A failed
    // assertion returns only from this helper, so the calling test still runs on.
    void GlideTo(SkinTypes type, int section) {
        TapSection(section);
        ASSERT_TRUE(
            world.RunUntil([&] { return ReachedTab(type) && Glider().Stop(type) == CarouselX(); }, 600));
    }
    float CarouselX() { return Glider().contentMovementSliderRoot->CanvasPosition().x; }
    // Searches the three tabs in turn and returns the first icon with that name. A missing name
    // throws, which fails the test with the name in the message instead of handing back a null
    // icon.
    IconHolder& Icon(const std::string& name) {
        for (SkinTypes type : {SkinTypes::BallSkin, SkinTypes::ShooterSkin, SkinTypes::PoolSkin})
            for (IconHolder* icon : store->TabIcons(type))
                if (icon->Skin()->Name() == name) return *icon;
        throw std::runtime_error("no icon " + name);
    }
    // The enum value is the index into the worn skins. The result is a reference, so a test that
    // compares before and after has to keep its own copy of the string.
    const std::string& Wearing(SkinTypes type) {
        return Store().Record()->CurrentSkins()[static_cast<std::size_t>(type)];
    }

    std::vector<std::optional<SkinTypes>> cameras;
    std::vector<std::string> equips;
    int selectionSteps = 0;
    int reveals = 0;
    // Declared last so that it is destroyed first, while the vectors and counters its handlers
    // write to still exist.
    std::vector<eng::Subscription> recorded;
};

TEST_P(StoreListTest, TheFirstOpeningListsOwnedSkinsFirstAndLaterOpeningsKeepThatOrder) {
    const std::vector<std::string> balls = Catalogue(SkinTypes::BallSkin);
    // With four skins the first, second, third and last are all different, which the unlocks and
    // the expected order below depend on.
    ASSERT_GE(balls.size(), 4u);
    Unlock(balls.back());
    Open();
    // The first ball is owned from the start and the last was just unlocked, so those two lead and
    // the locked rest keeps its catalogue order. For skins A, B, C, D the list is A, D, B, C.
    std::vector<std::string> expected{balls.front(), balls.back()};
    expected.insert(expected.end(), balls.begin() + 1, balls.end() - 1);
    EXPECT_EQ(Names(store->TabIcons(SkinTypes::BallSkin)), expected);
    Close();

    // A third owned skin must not move on reopening, yet the count still follows the record: the
    // default, the last and this one make 3.
    Unlock(balls[2]);
    Open();
    EXPECT_EQ(Names(store->TabIcons(SkinTypes::BallSkin)), expected);
    EXPECT_EQ(store->tabCounts[0]->GetText(), "3 / " + std::to_string(balls.size()));
}

TEST_P(StoreListTest, ReopenedAfterClosingOnTheShooterTabItShowsTheBallTabWithOneCameraEvent) {
    Open();
    GlideTo(SkinTypes::ShooterSkin, 1);
    EXPECT_EQ(Store().CurrentStoreType(), SkinTypes::ShooterSkin);
    EXPECT_EQ(store->randomUnlockButtonText->GetText(), std::to_string(Price("ShooterSkin_Unlock_Price")));
    Close();
    // Drops the events of the first opening and of the glide, so what follows belongs to the
    // second opening alone.
    cameras.clear();

    // No frame is stepped before the camera check, so the single event has to come from the
    // opening itself.
    Store().OpenStore();
    EXPECT_EQ(cameras, (std::vector<std::optional<SkinTypes>>{SkinTypes::BallSkin}));
    world.Step();
    EXPECT_EQ(store->CurrentSkinType(), SkinTypes::BallSkin);
    EXPECT_EQ(store->randomUnlockButtonText->GetText(), std::to_string(Price("BallSkin_Unlock_Price")));
    // An exact match shows the carousel is placed on the first stop and not still gliding back
    // from the shooter tab.
    EXPECT_EQ(CarouselX(), Glider().Stop(SkinTypes::BallSkin));
    EXPECT_FALSE(store->IsOnTheMove());
}

TEST_P(StoreListTest, TabsSwitchThePreviewCameraWhileOpen) {
    Open();
    cameras.clear();
    // Going from the first section to the third skips the second, and the expected list has no
    // entry for the skipped tab.
    GlideTo(SkinTypes::PoolSkin, 2);
    GlideTo(SkinTypes::ShooterSkin, 1);
    EXPECT_EQ(cameras, (std::vector<std::optional<SkinTypes>>{SkinTypes::PoolSkin, SkinTypes::ShooterSkin}));
}

TEST_P(StoreListTest, ALockedTapDoesNothingAndAnEquippedTapEquipsAgain) {
    const std::vector<std::string> balls = Catalogue(SkinTypes::BallSkin);
    Open();
    equips.clear();
    // On a fresh boot the second ball is still locked, so neither an equip event nor a change of
    // the worn skin may follow.
    Icon(balls[1]).OnClicked();
    EXPECT_TRUE(equips.empty());
    EXPECT_EQ(Wearing(SkinTypes::BallSkin), balls.front());

    // This ball is already worn, and the tap must still raise the event.
    Icon(balls.front()).OnClicked();
    EXPECT_THAT(equips, ::testing::Contains(balls.front()));
    EXPECT_TRUE(Icon(balls.front()).selectionIndicator->ActiveSelf());
    EXPECT_FALSE(Icon(balls[1]).selectionIndicator->ActiveSelf());
}

TEST_P(StoreListTest, TheUnlockButtonShowsThePriceAndIsDisabledWhenUnaffordable) {
    const int price = Price("BallSkin_Unlock_Price");
    // One coin short is the closest unaffordable balance. Adding one coin later lands exactly on
    // the price, which has to count as affordable.
    Give(price - 1);
    Open();
    EXPECT_FALSE(store->randomUnlockButton->Interactable());
    Close();
    Give(1);
    Open();
    EXPECT_TRUE(store->randomUnlockButton->Interactable());
    EXPECT_EQ(store->ownedCurrencyDisplay->GetText(), std::to_string(price));
}

// Coins for a ball skin only, or for any: the button follows the tab in front once it is reached.
struct MovingCase {
    const char* name;
    const char* coinsFor;
    bool affordableOnShooterTab;
};

TEST_P(StoreListTest, WhileTheCarouselMovesTheUnlockButtonAndTheIconsWaitAndTheTabReachedDecides) {
    // Both rows run in one booted game, so the coins of the first carry over to the second. The
    // first row also requires a shooter skin to cost more than a ball skin.
    for (const MovingCase c : {MovingCase{"coins for a ball skin", "BallSkin_Unlock_Price", false},
                               MovingCase{"coins for a shooter skin", "ShooterSkin_Unlock_Price", true}}) {
        SCOPED_TRACE(c.name);
        // Tops the balance up to exactly the price. With a price of 500 and a balance of 200 it
        // would add 300.
        Give(Price(c.coinsFor) - Balance());
        Open();
        ASSERT_TRUE(store->randomUnlockButton->Interactable());
        const std::string ball = Wearing(SkinTypes::BallSkin);
        TapSection(1);
        // Two frames are enough to set the carousel moving but not to let it arrive, which the
        // next assertion confirms.
        world.Step(2);
        ASSERT_TRUE(store->IsOnTheMove());
        EXPECT_FALSE(store->randomUnlockButton->Interactable());
        equips.clear();
        // Tapping the worn ball would raise an equip event at rest, so silence here can only come
        // from the movement.
        Icon(ball).OnClicked();
        EXPECT_TRUE(equips.empty()) << "a tap while on the move";

        ASSERT_TRUE(world.RunUntil([&] { return ReachedTab(SkinTypes::ShooterSkin); }, 600));
        EXPECT_EQ(store->randomUnlockButton->Interactable(), c.affordableOnShooterTab);
        EXPECT_EQ(store->randomUnlockButtonText->GetText(),
                  std::to_string(Price("ShooterSkin_Unlock_Price")));
        Icon(Wearing(SkinTypes::ShooterSkin)).OnClicked();
        EXPECT_FALSE(equips.empty()) << "a tap at a stop";
        // Closing sends the next row back to the ball tab, where it expects the button to be
        // enabled.
        Close();
    }
}

// How many locked ball skins there are besides the one bought, and what the roulette then does.
struct RouletteCase {
    const char* name;
    bool othersLocked;
    int selectionSteps;
    double secondsToEquip;
};

TEST_P(StoreListTest, TheRouletteHopsNineTimesUnlessTheLastLockedSkinIsBoughtThenEquipsAtTheEnd) {
    // The times add up to 4.3 seconds with other skins locked (nine hops of 0.4, then 0.2 and 0.5)
    // and 0.7 seconds for the last one, which skips the hops. The step event is expected eight
    // times in the first row and not at all in the second.
    for (const RouletteCase c : {RouletteCase{"others locked", true, 8, 9 * 0.4 + 0.2 + 0.5},
                                 RouletteCase{"last locked", false, 0, 0.2 + 0.5}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> balls = Catalogue(SkinTypes::BallSkin);
        if (!c.othersLocked) {
            // The one left is no free skin on offer, which a purchase never gives.
            std::string kept;
            for (const std::string& name : balls) {
                // Passes over skins already owned, including the one bought in the previous row.
                if (!Store().IsLocked(name)) continue;
                // Keeps the first locked skin that is not the current unlock skin and unlocks the
                // others, so just one remains to be bought.
                if (kept.empty() && name != Store().Record()->CurrentUnlockSkin())
                    kept = name;
                else
                    Unlock(name);
            }
            ASSERT_FALSE(kept.empty());
        }
        Give(Price("BallSkin_Unlock_Price"));
        const int before = Balance();
        Open();
        // The counters belong to the fixture and would otherwise carry over from the previous row.
        selectionSteps = 0;
        reveals = 0;
        const std::string wornBefore = Wearing(SkinTypes::BallSkin);
        store->randomUnlockButton->Click();
        EXPECT_TRUE(store->IsBusy());
        EXPECT_EQ(Balance(), before - Price("BallSkin_Unlock_Price"));
        // Busy: closing is ignored.
        store->OnBackButtonPressed();
        EXPECT_TRUE(store->IsOpen());
        // Stops 0.1 seconds before the equip, at 4.2 or 0.6 seconds: the reveal has happened but
        // the old skin is still worn. The next 0.2 seconds cross the moment, ending at 4.4 or 0.8.
        StepSeconds(c.secondsToEquip - 0.1);
        EXPECT_EQ(Wearing(SkinTypes::BallSkin), wornBefore);
        EXPECT_EQ(reveals, 1);
        StepSeconds(0.2);
        EXPECT_FALSE(store->IsBusy());
        // The pick is random, so the test can only ask that the new skin differs from the old one
        // and is no longer locked.
        EXPECT_NE(Wearing(SkinTypes::BallSkin), wornBefore);
        EXPECT_FALSE(Store().IsLocked(Wearing(SkinTypes::BallSkin)));
        EXPECT_EQ(selectionSteps, c.selectionSteps);
        Close();
    }
}

// The widths are 0.5625 and 0.45 of the heights, so tab stops and glides are checked on a wider
// and a narrower screen.
INSTANTIATE_TEST_SUITE_P(TwoScreens, StoreListTest,
                         ::testing::Values(eng::Vec2{1080, 1920}, eng::Vec2{720, 1600}));

}  // namespace
}  // namespace store_panel_test
}  // namespace quellon::ui_testing
