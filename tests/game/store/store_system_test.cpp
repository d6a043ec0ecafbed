/*
 * Drives a store through scene, level and frame events and direct calls, and checks what it
 * records, saves, announces and charges. The fixtures join StoreWorld and FixtureStore in that
 * order, so the save directory and the bank exist when the store is created. Many tests begin with
 * StartUp, whose last frame grants the three defaults and starts the free-skin cycle; created
 * levels then move the cycle on, while calls on the store buy, equip, open and close. Journals
 * filled by event callbacks show the order of effects, and the Saved functions show what reached
 * the disk.
 */
#include "game/store/store_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commons/data/quellon_cipher.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/scenes.h"
#include "commons/shop/currency_system.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/events/subscription.h"
#include "game/services/analytics_events.h"
#include "platform/analytics/analytics_client.h"
#include "store_fixture.h"

namespace quellon::store_testing {
namespace system_test {
namespace {

using Commons::Levels::LevelEvents;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vantrel::Store::StoreSystem;

// In type order, ball, shooter, pool: the equip test casts an index into this list to SkinTypes,
// and the start-up step adds the names in the same order.
const std::vector<std::string> kDefaults{"Default Ball Skin", "Default Shooter Skin", "Default Pool Skin"};
// Catalogue order with the default first, so begin() + 1 starts at the skins that can be offered
// free.
const std::vector<std::string> kBallSkins{"Default Ball Skin", "Ball Red", "Ball Blue", "Ball Green"};

class StoreTest : public ::testing::Test, public StoreWorld, public FixtureStore {
  protected:
    // Records the store's events into `journal` while the test lives.
    void RecordEvents() {
        events.Add(StoreSystem::OnStoreClicked.Subscribe([this] { journal.push_back("clicked"); }));
        events.Add(StoreSystem::OnPurchaseEvent.Subscribe([this] { journal.push_back("purchase"); }));
        events.Add(StoreSystem::OnSkinEquiped.Subscribe(
            [this](const std::string& name) { journal.push_back("equiped " + name); }));
        events.Add(StoreSystem::OnPlayRandomUnlockAnimation.Subscribe(
            [this](const std::string& name) { journal.push_back("animation " + name); }));
        events.Add(Commons::Shop::CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
            [this](int, int change, bool) { journal.push_back("coins " + std::to_string(change)); }));
    }

    // The levels created one after another, as the game creates them.
    void CreateLevel(int index) { LevelEvents::TriggerLevelCreated(index); }

    std::vector<std::string> journal;
    // Declared after journal, so it is destroyed first and no callback can write to a journal that
    // is gone.
    eng::SubscriptionSet events;
};

TEST_F(StoreTest, ANewPlayerOwnsAndWearsTheThreeDefaultsAfterTheStartUpStepWithTheirDigest) {
    Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    EXPECT_EQ(Record().CurrentSkins(), kDefaults) << "the skin system fills the empty slots";
    // Worn and owned are separate: loading the scene fills the slots, but the unlocked list stays
    // empty until the start-up step.
    EXPECT_THAT(Record().unlockedSkins, IsEmpty());

    // Scaled frame time, not frames: nothing before half a second has passed.
    Store().UpdateFrame(0.25f);
    Store().UpdateFrame(0.24f);
    EXPECT_THAT(Record().unlockedSkins, IsEmpty());
    // 0.25 and 0.24 add up to 0.49; this last 0.01 reaches 0.5 and the step runs.
    Store().UpdateFrame(0.01f);

    EXPECT_EQ(Record().unlockedSkins, kDefaults);
    for (const std::string& name : kDefaults)
        EXPECT_FALSE(Store().IsLocked(name)) << name;
    EXPECT_EQ(SavedUnlocks(), kDefaults);
    EXPECT_EQ(SavedCurrentSkins(), kDefaults);
    // The digest is taken over the unlocked names joined in list order without a separator, so a
    // change of order alone would also change it.
    EXPECT_EQ(SavedDigest(), Commons::Data::QuellonCipher::Instance().DigestSha256(
                                 "Default Ball SkinDefault Shooter SkinDefault Pool Skin",
                                 Vantrel::Store::Data::StorePersistence::Sec::Srt()));
    EXPECT_TRUE(Record().CheckSanity());

    // Once only.
    Record().unlockedSkins.clear();
    // Makes the digest match the emptied list. The final check then shows that nothing was granted
    // again, and not that a failed sanity check cleared the list.
    Record().UpdateSanity();
    Store().UpdateFrame(1.0f);
    EXPECT_THAT(Record().unlockedSkins, IsEmpty());
}

// The step runs with level index 0 before any level exists: it starts the first free-skin cycle.
TEST_F(StoreTest, TheStartUpStepBeforeAnyLevelOffersTheFirstFreeSkin) {
    StartUp();
    ASSERT_TRUE(Store().PartialSkinState().has_value());
    const std::string offered = Store().PartialSkinState()->Name();
    EXPECT_EQ(Record().CurrentUnlockSkin(), offered);
    // The pick is random, so the test accepts any ball skin but the default, which the step has
    // just unlocked.
    EXPECT_NE(std::find(kBallSkins.begin() + 1, kBallSkins.end(), offered), kBallSkins.end()) << offered;
    // Level index 0 in a cycle of five fills (0 + 1) / 5 = 0.2, and each level adds 1 / 5.
    EXPECT_FLOAT_EQ(Store().PartialSkinState()->Perc(), 0.2f);
    EXPECT_FLOAT_EQ(Store().PartialSkinState()->FillDelta(), 0.2f);
    EXPECT_NE(Store().PartialSkinState()->Icon(), nullptr);
}

TEST_F(StoreTest, ATamperedListIsClearedAndSavedAtTheNextCheckAndTheDigestIsLeftAlone) {
    StartUp();
    const std::string digest = SavedDigest();
    Record().unlockedSkins.push_back("Ball Red");  // as an edited save would load

    // Pushing straight into the list leaves the digest at the three defaults. IsLocked finds that
    // the two disagree, clears the list and saves it, so it changes the record although it reads
    // like a plain query.
    EXPECT_TRUE(Store().IsLocked("Ball Red"));
    EXPECT_THAT(Record().unlockedSkins, IsEmpty());
    EXPECT_THAT(SavedUnlocks(), IsEmpty());
    EXPECT_EQ(SavedDigest(), digest);
    EXPECT_EQ(Record().CurrentSkins(), kDefaults) << "equipped skins stay equipped";
    // The digest still names the three defaults, so the empty list keeps failing.
    EXPECT_TRUE(Store().IsLocked("Default Ball Skin"));

    // The next unlock rewrites the digest for the list as it is now.
    Record().AddToUnlockedSkins("Ball Blue");
    EXPECT_FALSE(Store().IsLocked("Ball Blue"));
    // The unlock was added to the cleared list, so the defaults are not restored and the save
    // holds one name.
    EXPECT_EQ(SavedUnlocks(), std::vector<std::string>{"Ball Blue"});
}

TEST_F(StoreTest, AnEquipRequestChangesTheTabsSlotOnlyForAnOwnedSkinOfTheTabsKind) {
    struct Case {
        const char* name;
        SkinTypes tab;
        std::string skin;
        std::vector<std::string> slots;    // the equipped names afterwards, in type order
        std::vector<std::string> equiped;  // OnSkinEquiped, in order
    };
    const Case cases[] = {
        {"a locked skin", SkinTypes::BallSkin, "Ball Green", kDefaults, {}},
        {"a shooter skin on the ball tab", SkinTypes::BallSkin, "Shooter Cap", kDefaults, {}},
        {"a ball skin on the pool tab", SkinTypes::PoolSkin, "Ball Red", kDefaults, {}},
        {"a ball skin on the ball tab",
         SkinTypes::BallSkin,
         "Ball Red",
         {"Ball Red", "Default Shooter Skin", "Default Pool Skin"},
         {"equiped Ball Red", "equiped Default Shooter Skin", "equiped Default Pool Skin"}},
        {"a shooter skin on the shooter tab",
         SkinTypes::ShooterSkin,
         "Shooter Cap",
         {"Default Ball Skin", "Shooter Cap", "Default Pool Skin"},
         {"equiped Default Ball Skin", "equiped Shooter Cap", "equiped Default Pool Skin"}},
    };
    StartUp();
    // Both are owned, so the wrong-tab cases are refused for their kind; Ball Green stays locked
    // and is refused for that.
    for (const char* owned : {"Ball Red", "Shooter Cap"})
        Record().AddToUnlockedSkins(owned);
    RecordEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults again, and the theme is reloaded from the slots. The
        // journal is cleared after this, so announcements made by the reset do not count as
        // results of the request.
        for (std::size_t type = 0; type < kDefaults.size(); ++type)
            Record().SetCurrentSkinAs(kDefaults[type], static_cast<SkinTypes>(type));
        Skins().SetToCurrentSkin();
        journal.clear();

        Store().SetCurrentStoreType(c.tab);
        Store().EquipSkinRequest(c.skin);

        EXPECT_EQ(Record().CurrentSkins(), c.slots);
        EXPECT_EQ(SavedCurrentSkins(), c.slots);
        // An accepted request announces all three slots in type order, the unchanged ones too; a
        // refused one announces nothing.
        EXPECT_EQ(journal, c.equiped);
        const Skins::SkinTheme& theme = Skins().CurrentTheme();
        EXPECT_EQ(std::vector<std::string>({theme.ball->Name(), theme.shooter->Name(), theme.pool->Name()}),
                  c.slots);
    }
}

TEST_F(StoreTest, TheUnlockPriceIsTheTabsGameParameter) {
    struct Case {
        SkinTypes tab;
        int price;
    };
    // 3 and -1 are outside the three kinds; they get 9999, a price above the 1000 coins a player
    // starts with here, instead of an error.
    const Case cases[] = {
        {SkinTypes::BallSkin, kBallPrice},  {SkinTypes::ShooterSkin, kShooterPrice},
        {SkinTypes::PoolSkin, kPoolPrice},  {static_cast<SkinTypes>(3), 9999},
        {static_cast<SkinTypes>(-1), 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        Store().SetCurrentStoreType(c.tab);
        EXPECT_EQ(Store().GetUnlockPrice(), c.price);
        EXPECT_EQ(Store().CurrentUnlockPrice(), c.price);
    }
}

// Says at each analytics event whether the save on disk already holds the new skin.
class SaveWatchingAnalytics final : public eng::platform::AnalyticsClient {
  public:
    // Takes the place of the world's recording client while it lives. It keeps references, so the
    // world and the journal must outlive it; the destructor installs null and does not put an
    // earlier client back.
    SaveWatchingAnalytics(const StoreWorld& world, std::vector<std::string>& journal)
        : world_(world), journal_(journal) {
        Install(this);
    }
    ~SaveWatchingAnalytics() override { Install(nullptr); }

    void Initialize(std::string_view) override {}
    void SetLoggingEnabled(bool) override {}
    void SetSessionTrackingEnabled(bool) override {}
    void LogEvent(std::string_view eventName, const eng::platform::AnalyticsParameters* parameters) override {
        std::string line = std::string(eventName);
        if (parameters != nullptr) {
            for (const auto& [key, value] : *parameters) {
                // Only string values are written out; a bool or a number is passed over.
                if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
            }
        }
        // The count is read from disk during the call, so an ending such as (saved 3) tells
        // whether the event came before or after the save.
        journal_.push_back(line + " (saved " + std::to_string(world_.SavedUnlocks().size()) + ")");
    }

  private:
    const StoreWorld& world_;
    std::vector<std::string>& journal_;
};

// Seeded before the store starts, so the offered free skin and the draws differ between seeds.
class RandomUnlockTest : public ::testing::TestWithParam<std::uint64_t>,
                         public StoreWorld,
                         public FixtureStore {};

TEST_P(RandomUnlockTest, LogsThenSavesThenPaysThenAnnouncesAndNeverOffersThePendingFreeSkin) {
    eng::Random::Seed(GetParam());
    StartUp();
    const std::string pending = Record().CurrentUnlockSkin();
    ASSERT_FALSE(pending.empty());
    std::vector<std::string> steps;
    eng::SubscriptionSet watching;
    watching.Add(
        Commons::Shop::CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe([&](int, int change, bool) {
            steps.push_back("coins " + std::to_string(change) + " (saved " +
                            std::to_string(SavedUnlocks().size()) + ")");
        }));
    watching.Add(StoreSystem::OnPurchaseEvent.Subscribe([&] { steps.push_back("purchase"); }));
    watching.Add(StoreSystem::OnPlayRandomUnlockAnimation.Subscribe(
        [&](const std::string& name) { steps.push_back("animation " + name); }));
    SaveWatchingAnalytics watchedAnalytics(*this, steps);

    // Two ball skins are neither owned nor on offer.
    std::vector<std::string> bought;
    for (int purchase = 0; purchase < 2; ++purchase) {
        SCOPED_TRACE(purchase);
        steps.clear();
        Store().OnRandomUnlock();
        ASSERT_EQ(steps.size(), 4u) << ::testing::PrintToString(steps);
        const std::string name = steps[3].substr(std::string("animation ").size());
        EXPECT_NE(name, pending);
        // The three defaults are saved before the first purchase, so it is logged at 3 saved names
        // and paid at 4; the second goes from 4 to 5. That fixes the order: log, save, pay.
        const std::string before = std::to_string(3 + purchase);
        const std::string after = std::to_string(4 + purchase);
        EXPECT_THAT(steps, ElementsAre("USER_UNLOCKED_STORE_SKIN Name=" + name + " (saved " + before + ")",
                                       "coins -100 (saved " + after + ")", "purchase", "animation " + name));
        EXPECT_FALSE(Store().IsLocked(name));
        EXPECT_EQ(Record().CurrentSkins(), kDefaults) << "bought, not equipped";
        bought.push_back(name);
    }
    EXPECT_NE(bought[0], bought[1]);
    EXPECT_EQ(Coins(), 800);

    steps.clear();
    // Of the four ball skins, one is the default, two are bought and one is pending, so a third
    // request finds no candidate although 800 coins would pay for it.
    Store().OnRandomUnlock();
    EXPECT_THAT(steps, IsEmpty()) << "only the pending free skin is left";
    EXPECT_EQ(Coins(), 800);
    EXPECT_TRUE(Store().IsLocked(pending));
}

// Each seed gives its own sequence of draws, so the rule about the pending skin does not rest on
// one lucky pick.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUnlockTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(StoreTest, ARandomUnlockTooDearForTheBankDoesNothing) {
    struct Case {
        SkinTypes tab;
        int coins;
    };
    const Case cases[] = {
        {SkinTypes::BallSkin, kBallPrice - 1},
        {SkinTypes::ShooterSkin, kShooterPrice - 1},
        {SkinTypes::PoolSkin, kPoolPrice - 1},
    };
    StartUp();
    RecordEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        // The difference is added to land one coin short of the price: 99 - 1000 = -901 for the
        // ball tab, then 199 - 99 = 100. This change is itself recorded, so the journal is cleared
        // after it.
        Commons::Init::BaseGameSystems::CurrencySystem()->AddSoftCurrency(c.coins - Coins(), false);
        analytics.Clear();
        journal.clear();
        Store().SetCurrentStoreType(c.tab);
        Store().OnRandomUnlock();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_THAT(journal, IsEmpty());
        EXPECT_THAT(LoggedEvents(), IsEmpty());
        EXPECT_EQ(Record().unlockedSkins, kDefaults);
    }
}

TEST_F(StoreTest, ClosingTellsWhetherCoinsWereSpentSinceTheStoreOpened) {
    StartUp();
    // Looks at the last logged event, so it must be called straight after StoreClosed.
    const auto spent = [this] {
        const auto events = analytics.Events();
        const auto& closed = events.back();
        EXPECT_EQ(closed.text, AnalyticsEvents::STORE_CLOSED);
        return closed.parameters;
    };
    Store().OpenStore();
    Store().OnRandomUnlock();
    Store().StoreClosed();
    EXPECT_EQ(spent(), (eng::platform::AnalyticsParameters{{"HasSpentCurrency", true}}));

    // Nothing is bought on this visit, so the flag must have been reset since the first one.
    Store().OpenStore();
    Store().StoreClosed();
    EXPECT_EQ(spent(), (eng::platform::AnalyticsParameters{{"HasSpentCurrency", false}}));
    EXPECT_THAT(LoggedEvents(), ElementsAre("STORE_OPENED", "USER_UNLOCKED_STORE_SKIN", "STORE_CLOSED",
                                            "STORE_OPENED", "STORE_CLOSED"));
    EXPECT_EQ(analytics.Events()[0].parameters, std::nullopt) << "opened without a parameter map";
}

TEST_F(StoreTest, TheStoreAskedToReopenOpensOnTheUpdateAfterTheNextLevelIsCreated) {
    StartUp();
    RecordEvents();
    Store().SetToAutoOpenStoreOnNewLevelLoad();
    // The request alone opens nothing: an update without a new level leaves the store closed and
    // the request waiting.
    Store().UpdateFrame(0.1f);
    EXPECT_FALSE(Store().IsStoreOpen());

    CreateLevel(1);
    EXPECT_FALSE(Store().IsStoreOpen()) << "not while the level is being created";
    Store().UpdateFrame(0.1f);
    EXPECT_TRUE(Store().IsStoreOpen());
    Store().StoreClosed();
    Store().UpdateFrame(0.1f);
    CreateLevel(2);
    Store().UpdateFrame(0.1f);
    EXPECT_FALSE(Store().IsStoreOpen()) << "once";
    // The automatic opening raises OnStoreClicked as well; the count covers both levels.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "clicked"), 1);
}

// N = 5: the free skin fills by a fifth per level; a new one is picked at each multiple of five unless
// the last is still pending. What the success screen shows after each level 0-11.
struct FreeSkinCase {
    const char* name;
    int claimedAfterLevel;  // -1: never claimed
    // Whether each level's offer is the one of level 0.
    std::vector<bool> sameSkin;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's bytes.
void PrintTo(const FreeSkinCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeSkinCycleTest : public ::testing::TestWithParam<FreeSkinCase>,
                          public StoreWorld,
                          public FixtureStore {};

TEST_P(FreeSkinCycleTest, OverTwelveLevels) {
    const FreeSkinCase& c = GetParam();
    // Level n fills (n % 5 + 1) / 5: level 4 gives 1.0 and level 5 starts again at 0.2.
    const std::vector<float> fills{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.2f, 0.4f};
    StartUp();
    analytics.Clear();
    const std::string first = Record().CurrentUnlockSkin();
    std::string second;
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE(level);
        // StartUp has already run the offer once as level 0; creating level 0 now must keep that
        // skin and its fill.
        LevelEvents::TriggerLevelCreated(level);
        const auto& state = Store().PartialSkinState();
        ASSERT_TRUE(state.has_value());
        EXPECT_FLOAT_EQ(state->Perc(), fills[static_cast<std::size_t>(level)]);
        EXPECT_EQ(state->Name() == first, c.sameSkin[static_cast<std::size_t>(level)]) << state->Name();
        if (state->Name() != first) {
            // Remembers the new skin when it first appears, at level 5 in the claimed cases. Level
            // 10 also starts a cycle, but this skin is unclaimed and must stay.
            if (second.empty()) second = state->Name();
            EXPECT_EQ(state->Name(), second) << "the second skin stays pending";
        }
        // Claims after the level's checks, so the effect shows from the next level on.
        if (level == c.claimedAfterLevel) Store().RequestPartialSkinUnlock();
    }
    // With no claim, levels 5 and 10 must neither replace the first skin nor give it away.
    if (c.claimedAfterLevel < 0) {
        EXPECT_TRUE(Store().IsLocked(first));
        EXPECT_EQ(Record().CurrentUnlockSkin(), first);
        EXPECT_THAT(LoggedEvents(), IsEmpty());
        return;
    }
    EXPECT_FALSE(Store().IsLocked(first));
    EXPECT_TRUE(Store().IsLocked(second)) << "offered, not given";
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0].text, AnalyticsEvents::USER_UNLOCKED_FREE_SKIN);
    EXPECT_EQ(analytics.Events()[0].parameters, (eng::platform::AnalyticsParameters{{"Name", first}}));
}

const std::vector<bool> kFirstCycleOnly{true,  true,  true,  true,  true,  false,
                                        false, false, false, false, false, false};

INSTANTIATE_TEST_SUITE_P(Variants, FreeSkinCycleTest,
                         ::testing::Values(FreeSkinCase{"Pending", -1, std::vector<bool>(12, true)},
                                           FreeSkinCase{"ClaimedAtFullFill", 4, kFirstCycleOnly},
                                           // The state of a claimed skin stays on screen until the next
                                           // cycle starts.
                                           FreeSkinCase{"ClaimedEarly", 2, kFirstCycleOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lost offer (no video, or one not watched) is not given, and a skin is picked again at the next cycle
// start, possibly the same one.
TEST_F(StoreTest, ALostFreeSkinIsNotGivenAndANewPickComesAtTheNextCycleStart) {
    StartUp();
    const std::string first = Record().CurrentUnlockSkin();
    for (int level = 0; level < 5; ++level)
        CreateLevel(level);
    // Empties the pending name in the record but leaves the state for the screen. A claim made
    // after this gives nothing and logs nothing.
    Store().ResetPartialSkinState();
    EXPECT_TRUE(Store().IsLocked(first));
    EXPECT_EQ(Record().CurrentUnlockSkin(), "");
    ASSERT_TRUE(Store().PartialSkinState().has_value()) << "kept until the cycle ends";
    Store().RequestPartialSkinUnlock();
    EXPECT_TRUE(Store().IsLocked(first)) << "nothing left to claim";
    EXPECT_THAT(LoggedEvents(), IsEmpty());

    CreateLevel(5);
    ASSERT_TRUE(Store().PartialSkinState().has_value());
    // This may be the same skin as first, so the two are not compared.
    const std::string second = Record().CurrentUnlockSkin();
    EXPECT_FALSE(second.empty());
    EXPECT_TRUE(Store().IsLocked(second));
    // The new offer fills up from the start and stays the same through the cycle and the next.
    const std::vector<float> fills{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.2f, 0.4f};
    for (int level = 5; level < 12; ++level) {
        SCOPED_TRACE(level);
        // Level 5 was created above. Level 10 starts a cycle too, but second is still pending, so
        // only the fill drops back, to 0.2.
        if (level > 5) CreateLevel(level);
        EXPECT_EQ(Store().PartialSkinState()->Name(), second);
        EXPECT_FLOAT_EQ(Store().PartialSkinState()->Perc(), fills[static_cast<std::size_t>(level - 5)]);
    }
}

// A returning player whose save offers nothing, resuming at level 7 of a five-level cycle. When the level
// is created before the start-up step, no skin comes until level 10 opens the next cycle; when the step
// comes first, it runs as level 0 and starts a cycle at once.
struct ReturningCase {
    const char* name;
    bool levelBeforeStartUpStep;
    std::vector<bool> offered;  // at levels 7, 8, 9, 10
};

void PrintTo(const ReturningCase& c, std::ostream* out) {
    *out << c.name;
}

class ReturningSaveTest : public ::testing::TestWithParam<ReturningCase>,
                          public StoreWorld,
                          public FixtureStore {};

TEST_P(ReturningSaveTest, AtLevelSevenWithNoPendingSkin) {
    const ReturningCase& c = GetParam();
    // Levels 7 to 10 fill by (level % 5 + 1) / 5: 7 gives 3 / 5 = 0.6 and 10 gives 1 / 5 = 0.2.
    const std::vector<float> kFills{0.6f, 0.8f, 1.0f, 0.2f};
    Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    ASSERT_EQ(Record().CurrentUnlockSkin(), "");
    // One frame of 0.5 covers the whole delay, so the step runs exactly where the test calls it.
    const auto startUpStep = [this] { Store().UpdateFrame(0.5f); };
    if (!c.levelBeforeStartUpStep) startUpStep();
    LevelEvents::TriggerLevelCreated(7);
    if (c.levelBeforeStartUpStep) startUpStep();
    for (int level = 7; level <= 10; ++level) {
        SCOPED_TRACE(level);
        if (level > 7) LevelEvents::TriggerLevelCreated(level);
        const auto& state = Store().PartialSkinState();
        EXPECT_EQ(state.has_value(), c.offered[static_cast<std::size_t>(level - 7)]);
        if (state) {
            EXPECT_FLOAT_EQ(state->Perc(), kFills[static_cast<std::size_t>(level - 7)]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ReturningSaveTest,
                         ::testing::Values(ReturningCase{"LevelFirst", true, {false, false, false, true}},
                                           ReturningCase{
                                               "StartUpStepFirst", false, {true, true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An edited save may offer a free skin that is no ball skin of the catalogue: it is dropped (not a
// failure of the level's update), and a new one comes at the next cycle start.
TEST_F(StoreTest, ASavedFreeSkinThatIsNoBallSkinIsDroppedAndANewOneComesAtTheCycleStart) {
    // The first name is not in the catalogue; the second is, but as a shooter skin. On the second
    // pass the name overwrites the one picked at level 5 of the first.
    for (const char* saved : {"Ball Plasma", "Shooter Cap"}) {
        SCOPED_TRACE(saved);
        Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
        Record().SetCurrentPartialUnlockSkinNameTo(saved, 0);
        // Level 3 lies inside a cycle, so the name is dropped and no new pick hides that.
        CreateLevel(3);
        EXPECT_EQ(Record().CurrentUnlockSkin(), "");
        EXPECT_FALSE(Store().PartialSkinState().has_value());
        CreateLevel(5);
        EXPECT_NE(Record().CurrentUnlockSkin(), "");
        EXPECT_TRUE(Store().PartialSkinState().has_value());
    }
}

TEST_F(StoreTest, WithEveryBallSkinOwnedNoFreeSkinIsOffered) {
    Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    for (const char* name : {"Ball Red", "Ball Blue", "Ball Green"})
        Record().AddToUnlockedSkins(name);
    // The three skins are added before this step; otherwise it would run as level 0 and offer one
    // of them.
    Store().UpdateFrame(0.5f);
    EXPECT_EQ(Record().CurrentUnlockSkin(), "");
    EXPECT_FALSE(Store().PartialSkinState().has_value());
    CreateLevel(5);
    EXPECT_FALSE(Store().PartialSkinState().has_value());
}

TEST_F(StoreTest, ACycleOfNoLevelsIsRefusedByName) {
    for (const int levels : {0, -3}) {
        StoreSystem::Settings settings;
        settings.dataHolder = catalogue;
        settings.levelCountForNewSkinUnlock = levels;
        // A separate store, since the fixture's own has been initialised already. An error of
        // another type would not be caught here and would fail the test.
        StoreSystem store;
        try {
            store.Initialize(&settings);
            ADD_FAILURE() << levels << " levels accepted";
        } catch (const eng::ArgumentOutOfRangeError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("levelCountForNewSkinUnlock"));
        }
    }
    Skins::SkinSystem::Settings other;
    StoreSystem store;
    // Initialize takes the settings by a general pointer and casts them; the skin system's
    // settings must end in a cast error, not be misread.
    EXPECT_THROW(store.Initialize(&other), eng::InvalidCastError);
}

TEST_F(StoreTest, GetSkinsListsOneKindInCatalogueOrder) {
    std::vector<std::string> names;
    // The type argument picks the kind; skins of other kinds between them in the catalogue are
    // skipped and the order is kept.
    for (const auto& skin : Store().GetSkins<Vantrel::Gameplay::Skins::Data::BallSkinData>())
        names.push_back(skin->Name());
    EXPECT_EQ(names, kBallSkins);
    names.clear();
    for (const auto& skin : Store().GetSkins<Vantrel::Gameplay::Skins::Data::PoolSkinData>())
        names.push_back(skin->Name());
    EXPECT_THAT(names, ElementsAre("Default Pool Skin", "Pool Sunset"));
}

TEST_F(StoreTest, TheStoreIsReadyOnceTheInitialSceneHasLoadedAndTheThemeIsLoaded) {
    std::vector<std::string> ready;
    eng::SubscriptionSet watching;
    // The callback reads the theme's ball skin, so the theme must be loaded before OnStoreIsReady
    // is raised. No frame is run here: readiness does not wait for the start-up step.
    watching.Add(StoreSystem::OnStoreIsReady.Subscribe(
        [&] { ready.push_back("ready " + Skins().CurrentTheme().ball->Name()); }));
    watching.Add(StoreSystem::OnStoreIsReadyForGUI.Subscribe([&] { ready.push_back("ready for GUI"); }));
    Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    EXPECT_THAT(ready, ElementsAre("ready Default Ball Skin", "ready for GUI"));
}

}  // namespace
}  // namespace system_test
}  // namespace quellon::store_testing
