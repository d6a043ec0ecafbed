/*
 * Starts the GameInitializer component in a real engine and checks which systems it creates, in
 * what order, and what happens when its parameters are bad. The fixture attaches the component
 * with valid assets and leaves its creation to Start, so a test can spoil or swap an asset first;
 * frames are then driven by a clock moved by hand. Errors raised during start-up do not reach the
 * test: the world counts them, so EscapedCount tells success from failure. The created systems are
 * reached through the static accessors of GameSystems, and tests that depend on saved data point
 * the data directory at a temporary one before starting.
 */
#include "game/init/game_initializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "../store/store_fixture.h"
#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/levels/per_scene_level_world_parameters.h"
#include "commons/levels/scenes.h"
#include "commons/shop/currency_system.h"
#include "engine/core/errors.h"
#include "engine/data/catalogue.h"
#include "engine/engine.h"
#include "engine/time/clock.h"
#include "game/init/game_system_args.h"
#include "game/skins/data/skin_data_holder.h"
#include "platform/data_directory.h"
#include "support/game_systems_test_access.h"
#include "support/mission_fixture.h"
#include "support/shipped_content.h"
#include "support/temp_dir.h"

namespace {

using quellon::Commons::Init::ISystemParameters;
using quellon::Commons::Init::SystemParameterMap;
using quellon::Commons::Levels::LevelSystemParameters;
using quellon::Commons::Levels::PerSceneLevelWorldParameters;
using quellon::Commons::Shop::CurrencySystemParameters;
using quellon::ProjectInitializer::GameSystemArgs;
using quellon::ProjectInitializer::SimpleSystemParameters;
using quellon::Skins::SkinSystem;
using quellon::Skins::SkinSystemParameterHolder;
using quellon::Vantrel::Gameplay::Missions::MissionSystemParameters;
using quellon::Vantrel::Gameplay::Skins::Data::SkinDataHolder;
using quellon::Vantrel::Init::GameInitializer;
using quellon::Vantrel::Init::GameSystems;
using quellon::Vantrel::Store::StoreSystemParameterHolder;
using quellon::Vantrel::Support::SupportSystemParameterHolder;

// The Init scene with Initializers > Utility; initializers are attached with valid assets and started
// by Start, so a test can change the assets in between.
class GameInitializerTest : public ::testing::Test {
  protected:
    // The engine member is declared further down but is already built here, since all members are
    // constructed before this body runs.
    GameInitializerTest() { engine.GetWorld().CreateScene("Init"); }

    // The start-up reads the shipped "GameSettings".
    testsupport::ShippedContent content;

    // Attaches the component without running its creation. Each call makes new objects and new
    // parameter assets, so a test may start a second initializer that shares nothing with the
    // first except the loaded catalogue.
    GameInitializer& AttachInitializer(float dummyParam = 0.5f) {
        eng::SceneObject& initializers = eng::CreateObject("Initializers");
        eng::SceneObject& utility = eng::CreateObject("Utility", &initializers);
        auto initializer = std::make_unique<GameInitializer>();
        initializer->levelSystemParameters = std::make_shared<LevelSystemParameters>();
        initializer->levelSystemParameters->levelEndSignalDelay = 1.5f;
        initializer->levelSystemParameters->levelWorldParameters =
            std::make_shared<PerSceneLevelWorldParameters>();
        initializer->currencySystemParameters = std::make_shared<CurrencySystemParameters>();
        initializer->simpleSystemParameters = std::make_shared<SimpleSystemParameters>();
        initializer->simpleSystemParameters->dummyParam = dummyParam;
        initializer->supportSystemParameterHolder = std::make_shared<SupportSystemParameterHolder>();
        initializer->storeSystemParameterHolder = std::make_shared<StoreSystemParameterHolder>();
        initializer->storeSystemParameterHolder->settings.levelCountForNewSkinUnlock = 1;
        initializer->skinSystemParameterHolder = std::make_shared<SkinSystemParameterHolder>();
        // A real catalogue is needed even by tests that do not look at skins, because start-up
        // stops at the skin system without one.
        initializer->skinSystemParameterHolder->settings.skinData =
            eng::Assets::Load<SkinDataHolder>("Skins/SkinCatalogue");
        initializer->missionSystemParameters = std::make_shared<MissionSystemParameters>();
        // Ownership passes to the object, so callers get a plain reference. The cast is sound
        // because the component handed over is the GameInitializer made above.
        return static_cast<GameInitializer&>(utility.AttachComponent(std::move(initializer)));
    }

    // Runs the component's creation. An error in it is recorded by the world and not thrown here,
    // so callers check EscapedCount afterwards.
    void Start(GameInitializer& initializer) { engine.GetWorld().ActivateComponent(initializer); }

    GameInitializer& StartInitializer(float dummyParam = 0.5f) {
        GameInitializer& initializer = AttachInitializer(dummyParam);
        Start(initializer);
        return initializer;
    }

    // The clock moves first, so that the step sees a sixtieth of a second gone by.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine.Step();
    }

    // Zero means no error left a component's callback; FirstEscaped then has the text of the first
    // one when a check fails.
    int EscapedCount() { return engine.GetWorld().EscapedCount(); }

    // Started on a save of its own holding `coins`, every level's mission one that is never complete.
    void StartOnAFreshSave(int coins) {
        // Set before start-up, so that the systems work on the empty temporary directory from the
        // beginning.
        eng::platform::DataDirectory::Set(data.Path());
        StartInitializer();
        EXPECT_EQ(EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
        // Written after start-up, through the same Persistence instance the tests read later.
        // Tests subscribe to balance changes only after this helper, so this write is not among
        // the changes they record.
        quellon::Commons::Data::Persistence::Instance().SetData<int>(
            quellon::Commons::Data::CommonData::SoftCurrency, coins);
        testsupport::GiveEveryLevelAMission(false);
    }
    // Declared before the engine and so destroyed after it: the directory still exists while the
    // engine is torn down.
    testsupport::TempDir data;

    // The engine is constructed on this clock, so the clock has to come first and outlive it.
    eng::ManualClock clock;
    eng::Engine engine{clock};
};

TEST_F(GameInitializerTest, StartUpCreatesTheSystemsFromTheAssets) {
    // 2.5 differs from the helper's default of 0.5, so finding it in the system below shows that
    // it came through the asset.
    GameInitializer& initializer = StartInitializer(2.5f);

    EXPECT_EQ(EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
    ASSERT_NE(initializer.gameSystems, nullptr);
    ASSERT_NE(GameSystems::SimpleSystem(), nullptr);
    EXPECT_FLOAT_EQ(GameSystems::SimpleSystem()->myParameter, 2.5f);
}

// The bank pays the level's collected coins (none here) at resulting, the tracker its reward at resulted.
TEST_F(GameInitializerTest, ALevelPaysItsRewardIntoTheBankAtResulted) {
    using quellon::Commons::Data::CommonData;
    using quellon::Commons::Data::Persistence;
    using quellon::Commons::Levels::LevelEvents;
    using quellon::Commons::Shop::CurrencySystem;
    StartOnAFreshSave(100);
    // Collects each announced balance together with its change. It is declared before the
    // subscription whose callback refers to it, so it outlives that subscription.
    std::vector<std::pair<int, int>> changes;
    eng::Subscription recording = CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
        [&](int balance, int change, bool) { changes.emplace_back(balance, change); });

    quellon::CurrencyTrackerSystem& tracker = *GameSystems::CurrencyTrackerSystem();
    // The registry keeps one tracker: a second initialisation must not make it pay twice.
    tracker.Initialize(tracker.settings);
    LevelEvents::TriggerLevelCreated(0);
    LevelEvents::TriggerLevelStarted(0);
    for (int i = 0; i < 3; ++i)
        tracker.PassReceived(true);
    tracker.DunkScored(false, false);
    LevelEvents::TriggerLevelResulting(0, true);
    LevelEvents::TriggerLevelResulted(0, true);

    // The payment at resulting is announced even though it is 0, which gives {100, 0}; the reward
    // then makes 100 + 95 = 195. A tracker that paid twice would add a third entry, {290, 95}.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{100, 0}, {195, 95}}));
    EXPECT_EQ(Persistence::Instance().GetData<int>(CommonData::SoftCurrency, 0), 195);
    // The result screen still reads the level's breakdown.
    EXPECT_EQ(tracker.GetTrackedCurrencyData().back().value, "95");
}

// The systems subscribe to the level events as they are created: the bank (2) before the zones (8)
// before the tracker (9), so at resulting the bank pays the collected coins before the zone unlocks,
// and the reward comes at resulted.
TEST_F(GameInitializerTest, TheSystemsHearTheLevelEventsInTheirCreationOrder) {
    using quellon::ZoneSystem;
    using quellon::Commons::Levels::LevelEvents;
    using quellon::Commons::Shop::CurrencySystem;
    StartOnAFreshSave(100);
    ASSERT_NE(GameSystems::StarSystem(), nullptr);
    ASSERT_NE(GameSystems::ZoneSystem(), nullptr);
    // One list for all the subscriptions, so it keeps the order of events across systems and not
    // just within each.
    std::vector<std::string> heard;
    eng::SubscriptionSet recording;
    recording.Add(CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe([&](int balance, int change, bool) {
        heard.push_back("bank " + std::to_string(balance) + " " + std::to_string(change));
    }));
    recording.Add(ZoneSystem::OnZoneLoaded.Subscribe([&](ZoneSystem::ZoneType type) {
        heard.push_back("zone loaded " + std::to_string(static_cast<int>(type)));
    }));
    recording.Add(ZoneSystem::OnZoneUnlocked.Subscribe([&](ZoneSystem::ZoneType type) {
        heard.push_back("zone unlocked " + std::to_string(static_cast<int>(type)));
    }));

    // The last level of the first zone, won with one perfect pass.
    LevelEvents::TriggerLevelCreated(5);
    LevelEvents::TriggerLevelStarted(5);
    GameSystems::CurrencyTrackerSystem()->PassReceived(true);
    LevelEvents::TriggerLevelResulting(5, true);
    // A marker put in by the test itself: entries before it came at resulting or earlier, entries
    // after it at resulted.
    heard.push_back("resulted");
    LevelEvents::TriggerLevelResulted(5, true);

    // Zone 0 is loaded, the bank announces 100 with a change of 0, zone 1 is unlocked, and after
    // the marker the reward makes 100 + 60 = 160. If the zones heard resulting before the bank,
    // the second and third entries would change places.
    EXPECT_EQ(heard, (std::vector<std::string>{"zone loaded 0", "bank 100 0", "zone unlocked 1", "resulted",
                                               "bank 160 60"}));
}

// The component is attached but not started, as the map can be built from the assets alone. The
// values are pointers, so the comparison is by address: a copy of a record would fail even with
// equal contents. Where there is a holder, its settings record is expected, not the holder.
TEST_F(GameInitializerTest, EveryIdMapsToItsAssetOrHolderRecord) {
    GameInitializer& initializer = AttachInitializer();

    const SystemParameterMap expected = {
        {GameSystemArgs::GameSpecificSystemParam, initializer.simpleSystemParameters.get()},
        {GameSystemArgs::MissionSystemParam, initializer.missionSystemParameters.get()},
        {GameSystemArgs::StoreSystemParam, &initializer.storeSystemParameterHolder->settings},
        {GameSystemArgs::SkinSystemParam, &initializer.skinSystemParameterHolder->settings},
        {GameSystemArgs::SupportSystemParam, &initializer.supportSystemParameterHolder->settings},
        {GameSystemArgs::LevelSystemParameters, initializer.levelSystemParameters.get()},
        {GameSystemArgs::CurrencySystemParameters, initializer.currencySystemParameters.get()},
    };
    EXPECT_EQ(initializer.SetupGameParameters(), expected);
}

TEST_F(GameInitializerTest, InvalidCommonParametersFailWhenTheComponentIsCreated) {
    GameInitializer& initializer = AttachInitializer();
    // Only blanks, which must be refused just like a missing name. It is changed between attaching
    // and starting, since the check runs at creation.
    initializer.levelSystemParameters->levelTypeName = "  ";

    Start(initializer);

    // The check is the only report: no system is created after it, so no later lookup fails as well.
    EXPECT_EQ(EscapedCount(), 1);
    // The report has to name both the callback that failed and the field at fault, so that a bad
    // asset can be found from the message.
    const std::string& reported = engine.GetWorld().FirstEscaped();
    EXPECT_NE(reported.find("OnCreate"), std::string::npos) << reported;
    EXPECT_NE(reported.find("LevelSystemParameters.LevelTypeName"), std::string::npos) << reported;
    EXPECT_EQ(initializer.gameSystems, nullptr);

    // Enabling again does not create them either.
    initializer.SetEnabled(false);
    // A second attempt at creation would show up as a second escaped error or as a non-null
    // gameSystems.
    initializer.SetEnabled(true);
    EXPECT_EQ(EscapedCount(), 1) << engine.GetWorld().FirstEscaped();
    EXPECT_EQ(initializer.gameSystems, nullptr);
}

// One bad entry for the map. hasId separates an id that is absent from one that maps to null,
// which must raise different errors. parameters owns the object of the wrong class, as the map
// holds only a raw pointer to it. error is the exact type expected.
struct LookupFailure {
    std::string name;
    int id;
    bool hasId;
    std::shared_ptr<ISystemParameters> parameters;
    std::type_index error;
};

TEST_F(GameInitializerTest, ABadParameterEntryAbortsTheCreation) {
    // A good start-up comes first, so there is a working SimpleSystem that the failed attempts
    // below could wrongly replace.
    const GameInitializer& initializer = StartInitializer(1.0f);
    const auto* systemBefore = GameSystems::SimpleSystem();
    // A missing id is a failed lookup, while a null entry and an entry of another class both fail
    // the cast. The wrong class is itself a valid parameter type, so it can be put in the map and
    // is noticed only when the system asks for its own type.
    const std::vector<LookupFailure> failures = {
        {"MissingSupportId", GameSystemArgs::SupportSystemParam, false, nullptr,
         typeid(eng::KeyNotFoundError)},
        {"NullSupportEntry", GameSystemArgs::SupportSystemParam, true, nullptr,
         typeid(eng::InvalidCastError)},
        {"WrongSupportClass", GameSystemArgs::SupportSystemParam, true,
         std::make_shared<CurrencySystemParameters>(), typeid(eng::InvalidCastError)},
        {"MissingId", GameSystemArgs::GameSpecificSystemParam, false, nullptr, typeid(eng::KeyNotFoundError)},
        {"NullEntry", GameSystemArgs::GameSpecificSystemParam, true, nullptr, typeid(eng::InvalidCastError)},
        {"WrongClass", GameSystemArgs::GameSpecificSystemParam, true,
         std::make_shared<CurrencySystemParameters>(), typeid(eng::InvalidCastError)},
    };

    for (const LookupFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The common systems before it are created as usual.
        SystemParameterMap systemArgs{{quellon::Commons::Init::CommonSystemArgs::LevelSystemParameters,
                                       initializer.levelSystemParameters.get()},
                                      {quellon::Commons::Init::CommonSystemArgs::CurrencySystemParameters,
                                       initializer.currencySystemParameters.get()}};
        // The ids before the one under test are valid, so the creation reaches it.
        if (failure.id != GameSystemArgs::SupportSystemParam) {
            // The support system is created before the game-specific one, so without this entry
            // the rows for the latter would already stop at the missing support id.
            systemArgs[GameSystemArgs::SupportSystemParam] =
                &initializer.supportSystemParameterHolder->settings;
        }
        // Guarded because operator[] would insert the id, and a row meant to lack it would turn
        // into a null entry.
        if (failure.hasId) systemArgs[failure.id] = failure.parameters.get();

        // A new set for each row, so nothing left by one failed creation carries over into the
        // next.
        GameSystems systems;
        try {
            systems.Initialize(systemArgs);
            ADD_FAILURE() << "no error raised";
        } catch (const eng::Error& error) {
            // typeid on the caught reference gives the error's actual type, so a different
            // subclass of eng::Error does not pass.
            EXPECT_EQ(std::type_index(typeid(error)), failure.error) << error.what();
        }
        // Holds for the support rows, which stop before the game-specific system, and for its own
        // rows, where the lookup or cast fails first: the static accessor still gives the system
        // of the good start-up.
        EXPECT_EQ(GameSystems::SimpleSystem(), systemBefore);
    }
}

TEST_F(GameInitializerTest, AReviewRequestLastsUntilTheNextStartUp) {
    GameInitializer& first = StartInitializer();
    EXPECT_FALSE(GameInitializer::reviewRequestedForThisSession);

    GameInitializer::RequestReview();
    // Asking a second time must change nothing; the flag simply stays set.
    GameInitializer::RequestReview();
    EXPECT_TRUE(GameInitializer::reviewRequestedForThisSession);

    // Enabling again resumes the frame work only; it is not a new start-up.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_TRUE(GameInitializer::reviewRequestedForThisSession);

    // Another initializer in the same engine counts as a new start-up and clears the static flag.
    StartInitializer();
    EXPECT_FALSE(GameInitializer::reviewRequestedForThisSession);
}

TEST_F(GameInitializerTest, ReEnablingKeepsTheSystemsOfTheFirstStartUp) {
    GameInitializer& initializer = StartInitializer(3.0f);
    const auto* system = GameSystems::SimpleSystem();

    initializer.SetEnabled(false);
    // Changed while the component is disabled, so a system created anew on enabling would hold 4.
    // The value 3 below shows that the asset is read only at creation.
    initializer.simpleSystemParameters->dummyParam = 4.0f;
    initializer.SetEnabled(true);

    EXPECT_EQ(GameSystems::SimpleSystem(), system);
    EXPECT_FLOAT_EQ(GameSystems::SimpleSystem()->myParameter, 3.0f);
}

TEST_F(GameInitializerTest, SkinStartStepRunsOnTheFirstFrameOnly) {
    GameInitializer& initializer = StartInitializer();
    ASSERT_TRUE(SkinSystem::IsInitialized);
    ASSERT_NE(GameSystems::SkinSystem(), nullptr);
    // A reference to the one system, used after the disabling and enabling below to check that it
    // was not replaced.
    SkinSystem& skins = *GameSystems::SkinSystem();
    // Creating the skin system and its start step are separate: the step waits for the first
    // frame.
    EXPECT_FALSE(skins.hasPassedStart) << "ran during start-up";

    Frame();
    EXPECT_TRUE(skins.hasPassedStart);

    // A frame passes while disabled and another after enabling. Neither may undo the start step,
    // replace the system or raise an error.
    initializer.SetEnabled(false);
    Frame();
    initializer.SetEnabled(true);
    Frame();
    EXPECT_EQ(GameSystems::SkinSystem(), &skins);
    EXPECT_TRUE(skins.hasPassedStart);
    EXPECT_EQ(EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
}

// The store comes right after the skin system and is stepped with the game systems' frames: its start-up
// step runs half a second of frame time in.
TEST_F(GameInitializerTest, TheStoreStartsAfterTheSkinSystemAndRunsItsStartUpStepInTheFrames) {
    // The store keeps a record of unlocked skins, so it is given an empty directory before
    // start-up.
    eng::platform::DataDirectory::Set(data.Path());
    GameInitializer& initializer = AttachInitializer();
    // The store's holder gets no catalogue from the helper, so it shares the one given to the skin
    // system. This must happen before Start, which creates the store.
    initializer.storeSystemParameterHolder->settings.dataHolder =
        initializer.skinSystemParameterHolder->settings.skinData;
    Start(initializer);
    ASSERT_EQ(EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
    ASSERT_NE(GameSystems::StoreSystem(), nullptr);
    EXPECT_TRUE(quellon::Vantrel::Store::StoreSystem::IsInitialized);

    // Raised by hand, because the fixture creates its scene directly and does not load it.
    quellon::Commons::Levels::Scenes::OnInitSceneLoaded.Raise();
    // A reference to the record's own list, so the checks below see what the frames add to it.
    const auto& unlocked = GameSystems::StoreSystem()->Record()->unlockedSkins;
    // 28 frames are 28/60 = 0.47 seconds, just short of the half second; four more make 0.53. The
    // step therefore has to fall between the two checks, with two frames of room on either side
    // for rounding.
    for (int frame = 0; frame < 28; ++frame)
        Frame();
    EXPECT_TRUE(unlocked.empty());
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    // The start-up step fills the empty list with three skins.
    EXPECT_EQ(unlocked.size(), 3u);
    EXPECT_EQ(EscapedCount(), 0) << engine.GetWorld().FirstEscaped();
}

// Made from the holder's record under id 95; without a catalogue the start-up stops there, naming it.
TEST_F(GameInitializerTest, TheSkinSystemNeedsTheHoldersCatalogue) {
    GameInitializer& initializer = AttachInitializer();
    // Only the catalogue is taken away. The holder itself stays, so the entry is found and has the
    // right class, and it is the content of the record that is refused.
    initializer.skinSystemParameterHolder->settings.skinData = nullptr;
    Start(initializer);

    // Just one error: the start-up ends at the first failure, so nothing later adds a report of
    // its own.
    EXPECT_EQ(EscapedCount(), 1);
    EXPECT_NE(engine.GetWorld().FirstEscaped().find("SkinSystem.Settings.skinData"), std::string::npos)
        << engine.GetWorld().FirstEscaped();
    // The flag must not be set ahead of the check on the settings, or other code would take a
    // system that was never made for a ready one.
    EXPECT_FALSE(SkinSystem::IsInitialized);
    EXPECT_EQ(GameSystems::SkinSystem(), nullptr);
}

}  // namespace
