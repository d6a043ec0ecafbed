/*
 * Drives a LevelSystem frame by frame through creation, start, result, clearing and replacement of
 * levels, and compares the recorded events with the expected ones. LevelCycleTest stores index 0,
 * creates the system and loads "Main"; the tests built on it call the system, step the world and
 * then look at events, player, scenes and stored index. Tests that need another type name use
 * LevelFixture directly, because the names must be in the parameters before the system is created.
 */
#include "commons/levels/level_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commons/levels/level.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_type_registry.h"
#include "commons/shop/currency_system_parameters.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "level_fixture.h"

namespace quellon::Commons::Levels::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A level system with "Main" loaded, as after start-up.
class LevelCycleTest : public LevelFixture {
  protected:
    // The index is kept in a store shared by the tests of a process, so it is set here and not
    // assumed to be 0.
    LevelCycleTest() {
        StoreIndex(0);
        CreateLevelSystem();
        LoadMain();
    }

    // Sets up the stored level and steps until it is created.
    void PlayUntilCreated(bool startAtOnce = false) {
        levels->SetupLevel(startAtOnce);
        Step();
    }
};

// Follows level 0 from set-up to its replacement by level 1, with the log checked after each stage
// so that a wrong order shows where it arises.
TEST_F(LevelCycleTest, ALevelIsCreatedStartedResultedAndReplacedAfterItsSceneUnloads) {
    levels->SetupLevel(false);
    EXPECT_THAT(events.Log(), IsEmpty()) << "the scene loads asynchronously";

    Step();
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelCreated(0)"));
    // The reference is held across both levels: the player has to outlive the unloading of
    // "Tut_0", which is why it is expected in "Main" in between.
    Player::PlayerEntity& player = CurrentPlayer();
    EXPECT_EQ(SceneOf(player), "Tut_0");
    EXPECT_TRUE(player.GetObject().ActiveSelf());
    EXPECT_FALSE(player.active) << "waits for the start";

    levels->StartLevel();
    EXPECT_TRUE(player.active);
    player.CompleteLevel();
    // 1.7 seconds are 102 frames, 12 more than the 90 of the delay.
    StepSeconds(kLevelEndDelay + 0.2);
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelCreated(0)", "OnLevelStarted(0)",
                                          "OnLevelResulting(0, True)", "OnLevelResulted(0, True)"));
    // Success moves the stored index from 0 to 1, and that is the level StartNextLevel sets up
    // below.
    EXPECT_EQ(StoredIndex(), 1);

    events.Clear();
    bool oldSceneGoneWhenDestroyed = false;
    // Whether the scene is gone has to be noted inside the callback; a look after the step could
    // not tell which of the two came first.
    const eng::Subscription probe = LevelEvents::OnLevelDestroyed.Subscribe(
        [&](int) { oldSceneGoneWhenDestroyed = world.World().FindScene("Tut_0") == nullptr; });
    levels->StartNextLevel(false);
    // No frame has passed yet: the destroying event and the player's move happen within the call
    // itself.
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelDestroying(0)"));
    EXPECT_EQ(SceneOf(player), "Main") << "the player leaves before the scene unloads";
    EXPECT_FALSE(player.GetObject().ActiveSelf());

    Step();
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelDestroying(0)", "OnLevelDestroyed(0)"));
    EXPECT_TRUE(oldSceneGoneWhenDestroyed);
    // Replacement takes two frames, one for the old scene to unload and one for the next to load.
    Step();
    EXPECT_THAT(events.Log(),
                ElementsAre("OnLevelDestroying(0)", "OnLevelDestroyed(0)", "OnLevelCreated(1)"));
    EXPECT_EQ(SceneOf(player), "Tut_1");
    EXPECT_EQ(&CurrentPlayer(), &player) << "one player entity for the whole run";
}

// The result comes after the level-end delay of real time, whatever the time scale.
struct ResultTiming {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float delay;
    float timeScale;
};

class LevelResultTimingTest : public LevelCycleTest, public ::testing::WithParamInterface<ResultTiming> {};

// With scale 0.1 a delay in game time would last 15 seconds, and with scale 0 it would never end;
// the same frame counts for the three delayed cases show that the scale plays no part.
TEST_P(LevelResultTimingTest, ResultEventsFollowTheDelayInRealTime) {
    parameters.levelEndSignalDelay = GetParam().delay;
    // The base constructor has already created a system, so it is replaced once the delay has been
    // changed.
    CreateLevelSystem();
    PlayUntilCreated(true);
    eng::Time::SetScale(GetParam().timeScale);
    Step();
    // Drops the created and started events, leaving the log to the result alone.
    events.Clear();

    CurrentPlayer().FailLevel();
    // For a delay of 1.5 this runs 84 frames, finds nothing, and runs 12 more to pass frame 90. A
    // delay of 0 needs its own branch, since 0.1 less would give a negative frame count.
    if (GetParam().delay > 0.0f) {
        StepSeconds(GetParam().delay - 0.1);
        EXPECT_THAT(events.Log(), IsEmpty());
        StepSeconds(0.2);
    } else {
        Step();
    }
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelResulting(0, False)", "OnLevelResulted(0, False)"));
}

INSTANTIATE_TEST_SUITE_P(Timings, LevelResultTimingTest,
                         ::testing::Values(ResultTiming{"Normal", 1.5f, 1.0f},
                                           ResultTiming{"Paused", 1.5f, 0.0f},
                                           ResultTiming{"SlowMotion", 1.5f, 0.1f},
                                           ResultTiming{"NoDelay", 0.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restarting and advancing differ only in the index a success already advanced.
struct FollowUp {
    const char* name;
    bool success;
    bool restart;
    // Expected twice: as the stored index once the result is out, and as the index of the level
    // created next.
    int nextIndex;
    const char* nextScene;
};

class LevelFollowUpTest : public LevelCycleTest, public ::testing::WithParamInterface<FollowUp> {};

// Starts from level 1, so success stores 2 and failure leaves 1; whichever of the two calls
// follows, the level with the stored index is played.
TEST_P(LevelFollowUpTest, TheNextLevelIsTheStoredIndex) {
    const FollowUp& c = GetParam();
    // Written after the system was created and still expected to count, so the index has to be
    // read from the store when the level is set up.
    StoreIndex(1);
    PlayUntilCreated(true);
    if (c.success)
        CurrentPlayer().CompleteLevel();
    else
        CurrentPlayer().FailLevel();
    StepSeconds(kLevelEndDelay + 0.2);
    EXPECT_EQ(StoredIndex(), c.nextIndex);

    events.Clear();
    if (c.restart)
        levels->RestartLevel(true);
    else
        levels->StartNextLevel(true);
    // One frame for the unload and one for the load; the start follows in the same frame as the
    // creation, because true was passed.
    Step(2);
    EXPECT_THAT(events.Log(), ElementsAre("OnLevelDestroying(1)", "OnLevelDestroyed(1)",
                                          "OnLevelCreated(" + std::to_string(c.nextIndex) + ")",
                                          "OnLevelStarted(" + std::to_string(c.nextIndex) + ")"));
    EXPECT_EQ(SceneOf(CurrentPlayer()), c.nextScene);
}

// Rows with the same success value expect the same level, whether restarted or advanced: 2 after a
// success, 1 after a failure.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFollowUpTest,
                         ::testing::Values(FollowUp{"NextAfterSuccess", true, false, 2, "Lvl_2"},
                                           FollowUp{"RestartAfterSuccess", true, true, 2, "Lvl_2"},
                                           FollowUp{"NextAfterFailure", false, false, 1, "Tut_1"},
                                           FollowUp{"RestartAfterFailure", false, true, 1, "Tut_1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// However the level goes during its level-end delay, its result is never announced.
struct ClearDuringDelay {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*clear)(LevelSystem&);
};

class LevelClearedDuringDelayTest : public LevelCycleTest,
                                    public ::testing::WithParamInterface<ClearDuringDelay> {};

// The level is completed, cleared after 45 frames and then given 90 more. That makes 135, well
// past frame 90, where the result would have been announced.
TEST_P(LevelClearedDuringDelayTest, NeverReports) {
    PlayUntilCreated(true);
    CurrentPlayer().CompleteLevel();
    StepSeconds(kLevelEndDelay / 2);

    GetParam().clear(*levels);
    StepSeconds(kLevelEndDelay);

    // The shared beginning matches both OnLevelResulting and OnLevelResulted, while the created,
    // started and destroyed events of the ways to clear are let through.
    for (const std::string& entry : events.Log())
        EXPECT_EQ(entry.find("OnLevelResult"), std::string::npos) << entry;
    // The index advances with the result and not with CompleteLevel, so a success that was cut
    // short does not count.
    EXPECT_EQ(StoredIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LevelClearedDuringDelayTest,
    ::testing::Values(ClearDuringDelay{"Cleared", [](LevelSystem& system) { system.ClearLevel(); }},
                      ClearDuringDelay{"Restarted", [](LevelSystem& system) { system.RestartLevel(false); }},
                      ClearDuringDelay{"Advanced", [](LevelSystem& system) { system.StartNextLevel(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCycleTest, ClearingAloneSetsUpNothing) {
    PlayUntilCreated();
    levels->ClearLevel();
    // Three frames are one more than a replacement takes, so a level set up by mistake would
    // appear in the log.
    Step(3);

    EXPECT_THAT(events.Log(),
                ElementsAre("OnLevelCreated(0)", "OnLevelDestroying(0)", "OnLevelDestroyed(0)"));
    EXPECT_EQ(world.World().FindScene("Tut_0"), nullptr);
}

// While level 0 exists, "Other" comes and goes and "Main" is unloaded and loaded again; none of
// this may be taken for the level's own scene.
TEST_F(LevelCycleTest, LoadsOfOtherScenesRaiseNoLevelEvents) {
    PlayUntilCreated();
    events.Clear();

    world.Engine().LoadSceneAsync("Other");
    Step();
    world.Engine().UnloadSceneAsync("Other");
    world.Engine().UnloadSceneAsync("Main");
    Step();
    world.Engine().LoadSceneAsync("Main");
    Step();

    EXPECT_THAT(events.Log(), IsEmpty());
}

TEST_F(LevelCycleTest, LaterSubscribersOfTheResultSeeTheAdvancedIndex) {
    int seen = -1;
    // Subscribed after the constructor created the system. The index is read inside the callback,
    // and -1 would mean that the callback never ran.
    const eng::Subscription later =
        LevelEvents::OnLevelResulted.Subscribe([&](int, bool) { seen = levels->LevelIndex(); });
    PlayUntilCreated(true);

    CurrentPlayer().CompleteLevel();
    StepSeconds(kLevelEndDelay + 0.2);

    EXPECT_EQ(seen, 1);
}

TEST_F(LevelCycleTest, AStoredNegativeIndexReadsAsZeroWithAWarning) {
    StoreIndex(-4);
    // The capture has to be in place before the set-up, which is when the negative index is read
    // and the warning logged.
    const eng::ScopedLogCapture log;

    PlayUntilCreated();

    EXPECT_THAT(events.Log(), ElementsAre("OnLevelCreated(0)"));
    EXPECT_EQ(SceneOf(CurrentPlayer()), "Tut_0");
    EXPECT_TRUE(log.Contains("[LevelSystem] The saved level index -4 is negative", eng::LogLevel::Warning));
    EXPECT_EQ(StoredIndex(), 0) << "mended in the store";
}

// Counts its instances, to see when a replaced level is freed.
class CountedLevel : public Level {
  public:
    // The test compares this with absolute numbers, so it has to be 0 when the test begins.
    static inline int alive = 0;
    CountedLevel() { ++alive; }
    ~CountedLevel() override { --alive; }
};

TEST_F(LevelFixture, AReplacedLevelIsFreedAtTheEndOfTheFrame) {
    constexpr const char* kName = "test.CountedLevel";
    // The registry lasts as long as the process, so a repeated run finds the name already
    // registered.
    if (LevelTypeRegistry::Instance().Find(kName) == nullptr)
        LevelTypeRegistry::Instance().Register<CountedLevel>(kName);
    parameters.levelTypeName = kName;
    StoreIndex(0);
    CreateLevelSystem();
    LoadMain();
    levels->SetupLevel(true);
    Step();

    int aliveWhenDestroyed = 0;
    // Counts at the moment of the event, where 2 means the old level and its replacement; after
    // the frame just the replacement is left.
    const eng::Subscription probe =
        LevelEvents::OnLevelDestroyed.Subscribe([&](int) { aliveWhenDestroyed = CountedLevel::alive; });
    levels->RestartLevel(true);
    Step();

    EXPECT_EQ(aliveWhenDestroyed, 2) << "the old level is still on the stack while the next is set up";
    EXPECT_EQ(CountedLevel::alive, 1);
}

// Type names resolve when the system is created; their kind is checked when a level is set up.
struct TypeNameCase {
    const char* name;
    const char* levelTypeName;
    const char* levelWorldTypeName;
    // True for a name that is not registered, false for a registered type of the wrong kind.
    bool failsOnCreate;
    const char* message;
};

class LevelTypeNameTest : public LevelFixture, public ::testing::WithParamInterface<TypeNameCase> {};

// One try block covers both moments of failure. A bad name that gets past creation is reported by
// the check on failsOnCreate, and a set-up without an error reaches ADD_FAILURE.
TEST_P(LevelTypeNameTest, FailsWithItsMessage) {
    const TypeNameCase& c = GetParam();
    parameters.levelTypeName = c.levelTypeName;
    parameters.levelWorldTypeName = c.levelWorldTypeName;
    try {
        CreateLevelSystem();
        EXPECT_FALSE(c.failsOnCreate) << "created";
        levels->SetupLevel(false);
        ADD_FAILURE() << "no error raised";
    } catch (const eng::ArgumentError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// One of the two names is wrong in each case, so the message can be traced to it.
// "PerSceneLevelWorld" without its namespace counts as unknown: names are matched in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTypeNameTest,
    ::testing::Values(
        TypeNameCase{"UnknownLevel", "quellon.Commons.Levels.Lvl",
                     "quellon.Commons.Levels.PerSceneLevelWorld", true,
                     "ILevel implementation quellon.Commons.Levels.Lvl not found!"},
        TypeNameCase{"UnknownWorld", "quellon.Commons.Levels.Level", "PerSceneLevelWorld", true,
                     "ILevelWorld implementation PerSceneLevelWorld not found!"},
        TypeNameCase{"WorldAsLevel", "quellon.Commons.Levels.PerSceneLevelWorld",
                     "quellon.Commons.Levels.PerSceneLevelWorld", false,
                     "Cannot create ILevel instance from type: quellon.Commons.Levels.PerSceneLevelWorld"},
        TypeNameCase{"LevelAsWorld", "quellon.Commons.Levels.Level", "quellon.Commons.Levels.Level", false,
                     "Cannot create ILevelWorld instance from type: quellon.Commons.Levels.Level"}),
    [](const auto& info) { return std::string(info.param.name); });

// Create accepts a pointer to a general parameters type, so the wrong kind shows at run time; null
// is refused with the same error.
TEST_F(LevelFixture, CreationTakesOnlyLevelSystemParameters) {
    Shop::CurrencySystemParameters currency;

    EXPECT_THROW(LevelSystem::Create(nullptr), eng::InvalidCastError);
    EXPECT_THROW(LevelSystem::Create(&currency), eng::InvalidCastError);
}

}  // namespace
}  // namespace quellon::Commons::Levels::test
