/*
 * Boots the whole game in a test world and checks how a level runs from creation through start,
 * first possession and ending to unloading. The shared fixture turns SDK calls, analytics and game
 * events into lines of one journal, so a test can compare order across sources that know nothing
 * of each other. A typical test boots at a stored level index, steps frames until an expected line
 * appears, clears the journal, raises static gameplay events by hand and compares what follows.
 * Remote flags are set on the fake SDK before booting, so that they are in place while the game
 * starts up.
 */
#include "game/gameplay/level_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system.h"
#include "commons/player/player_entity.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/events/subscription.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/blocker.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_controller.h"
#include "game/gameplay/trampoline.h"
#include "game/init/game_systems.h"
#include "game/ui/level_failure_panel.h"
#include "game/ui/level_panel.h"
#include "platform/data_directory.h"
#include "platform/publisher/ab_test_remote_config.h"
#include "support/fake_publisher_sdk.h"
#include "support/level_starter.h"
#include "support/mission_fixture.h"
#include "support/overlay_content.h"
#include "support/recording_analytics.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::level_controller_test {
namespace {

using Commons::Data::CommonData;
using Commons::Data::Persistence;
using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;
using ::testing::ElementsAre;

// The shipped game from its Init scene (the stand-in driver starts each level the frame after it is
// created), every level being the TestLevel fixture: the level controller first in the file, then a
// dunk camera, the hoop at z 48 and two shooters, A at the origin holding the ball and B at z 24.
// Services and the game's events write to one journal, in the order they happen.
class LevelControllerTest : public ::testing::Test {
  protected:
    // The members, world included, already exist when this body runs, but nothing has booted yet.
    // The id source, clock, data directory and player resource name are therefore in place before
    // the Init scene loads.
    LevelControllerTest() {
        eng::Ids::SetSource(&ids);
        eng::WallClock::SetSource(&wallClock);
        eng::platform::DataDirectory::Set(data.Path());
        Persistence::Instance().SetData<std::string>(
            CommonData::Player, std::make_shared<std::string>(PlayerEntity::DefaultResourceName));
        // Both fakes append to the journal the event listeners use, which is what makes the order
        // of SDK, analytics and game lines comparable.
        analytics.sharedJournal = &journal;
        sdk.sharedJournal = &journal;
        Listen(LevelEvents::OnLevelCreated, "OnLevelCreated");
        Listen(LevelEvents::OnLevelStarted, "OnLevelStarted");
        Listen(LevelEvents::OnLevelResulted, "OnLevelResulted");
        Listen(GameFxEvents::OnLevelWon, "OnLevelWon");
        Listen(GameFxEvents::OnLevelFailed, "OnLevelFailed");
        Listen(GameFxEvents::OnLevelUnloading, "OnLevelUnloading");
        Listen(PlayerEntity::OnPlayerCompletedLevel, "OnPlayerCompletedLevel");
        Listen(PlayerEntity::OnPlayerFailedLevel, "OnPlayerFailedLevel");
        Listen(LevelController::OnLevelFailedFromMissionNotComplete, "OnLevelFailedFromMissionNotComplete");
        // These two events carry a Shooter, for which ToText has no overload, so they are
        // subscribed by hand and log the shooter's object name instead.
        subscriptions.Add(Shooter::OnShotStartedTowardsShooter.Subscribe(
            [this](Shooter& shooter) { journal.push_back("OnShotStartedTowardsShooter " + Name(shooter)); }));
        // The first possession of a level gets the suffix " initial", so "OnBallReceived Shooter_A
        // initial" and a later catch by the same shooter are different lines. The unnamed bool is
        // not recorded.
        subscriptions.Add(Shooter::OnBallReceived.Subscribe([this](Shooter& shooter, bool, bool initial) {
            journal.push_back("OnBallReceived " + Name(shooter) + (initial ? " initial" : ""));
        }));
    }
    // Global state is put back here because it outlives the fixture: the remote flags return to
    // their defaults for the next test, and the id and clock sources are detached before the
    // members they point to are destroyed.
    ~LevelControllerTest() override {
        Sorrel::Configs::ABTestRemoteConfig::Current() = {};
        eng::Ids::SetSource(nullptr);
        eng::WallClock::SetSource(nullptr);
    }

    static std::string Name(const Shooter& shooter) { return shooter.GetObject().Name(); }

    // Records an event as its name followed by its arguments, separated by spaces: OnLevelCreated
    // raised with 0 becomes "OnLevelCreated 0". An event without arguments leaves the fold empty
    // and logs the bare name. The name is captured by value because the callback outlives this
    // call.
    template <class... A>
    void Listen(eng::Event<A...>& event, std::string name) {
        subscriptions.Add(event.Subscribe([this, name](A... args) {
            std::string line = name;
            ((line += " " + ToText(args)), ...);
            journal.push_back(line);
        }));
    }
    // Overloads for the argument types Listen meets. Listening to an event with another kind of
    // argument needs one more here.
    static std::string ToText(int value) { return std::to_string(value); }
    static std::string ToText(bool value) { return value ? "True" : "False"; }

    // Stores the index before booting, so the game finds it when it chooses the first level to
    // create.
    void Boot(int levelIndex = 0) {
        Persistence::Instance().SetData<int>(CommonData::LevelIndex, levelIndex);
        world.Engine().Boot("Init");
    }
    // Matches a whole line, not a prefix: "OnBallReceived Shooter_A" does not match the line that
    // ends in " initial".
    bool Saw(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    // Boots and runs until the level's first shooter has the ball.
    void PlayToFirstPossession(int levelIndex = 0) {
        Boot(levelIndex);
        // The limit is in frames: 600 of them, ten seconds at the world's 60 frames a second.
        ASSERT_TRUE(world.RunUntil([this] { return Saw("OnBallReceived Shooter_A initial"); }, 60 * 10));
        // An exception that escaped during boot would otherwise surface later as a puzzling
        // journal, so the count is checked here and the first message is printed.
        ASSERT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
    }
    // Needs a living level, since the result of the search is dereferenced unchecked. Tests that
    // unload the level call FindFirst themselves and compare with null.
    LevelController& Level() { return *eng::FindFirst<LevelController>(); }
    // The journal from the first occurrence of a line to its end. If the line is absent the result
    // is empty, so a comparison fails with a readable message.
    std::vector<std::string> From(const std::string& first) const {
        auto start = std::find(journal.begin(), journal.end(), first);
        return {start, journal.end()};
    }

    // Declaration order matters from here on: members are destroyed in reverse, so the world goes
    // before the loader it points to, and the loader before the content whose catalogue it was
    // given.
    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::RecordingAnalytics analytics;
    testsupport::FakePublisherSdk sdk;
    testsupport::OverlayContent content{testsupport::TestFixtures("game/gameplay/level_fixtures")};
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    testsupport::LevelStarter starter{true};
    std::vector<std::string> journal;
    // Declared last so that it is destroyed first, while the journal its callbacks write to still
    // exists.
    eng::SubscriptionSet subscriptions;
};

TEST_F(LevelControllerTest,
       SetsTheLevelUpWhileItsSceneIsBuiltAndHandsTheBallOverAQuarterSecondAfterTheStart) {
    Boot();
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelCreated 0"); }, 60 * 10));
    // Made while the scene was being built, before the framework heard of the level, and part of it.
    LevelController& level = Level();
    ASSERT_NE(level.GetBall(), nullptr);
    EXPECT_EQ(&level.GetBall()->GetObject().GetScene(), &level.GetObject().GetScene());
    // The shooter already holds the ball at creation. The "initial" OnBallReceived awaited below
    // is a later announcement of that possession.
    EXPECT_EQ(level.initialShotReceiver->BallInPossession(), level.GetBall());

    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelStarted 0"); }, 10));
    const double started = eng::Time::RealTimeSinceStartup();
    eng::Time::SetScale(0.1f);  // slow motion does not delay it: the delay is real time
    // The limit proves the point as well: counted in game time at scale 0.1, a quarter second
    // would take 2.5 real seconds, or 150 frames, and the 60 allowed here would run out.
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnBallReceived Shooter_A initial"); }, 60));
    // The handover can only fall on a frame, so one and a half frames of slack, 0.025 s, are
    // allowed around the quarter second.
    EXPECT_NEAR(eng::Time::RealTimeSinceStartup() - started, 0.25, 1.5 / 60);
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(LevelControllerTest, ReportsTheStartToAnalyticsThenThePublisherBeforeAnyStartSubscriberRuns) {
    Boot();
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelStarted 0"); }, 60 * 10));
    // ElementsAre compares the complete tail, so an extra line between the reports and the event
    // would fail too. The publisher's number counts from 1 while the event carries the index,
    // hence "GameStarted 1" beside "OnLevelStarted 0".
    EXPECT_THAT(From("Analytics LEVEL_STARTED"),
                ElementsAre("Analytics LEVEL_STARTED", "SDK GameStarted 1", "OnLevelStarted 0",
                            "OnShotStartedTowardsShooter Shooter_A"));
    const auto events = analytics.Events();
    // Asserted rather than expected, because back() on an empty list and the dereference of an
    // empty optional below would be undefined behaviour.
    ASSERT_FALSE(events.empty());
    ASSERT_TRUE(events.back().parameters.has_value());
    EXPECT_EQ(*events.back().parameters, (eng::platform::AnalyticsParameters{{"Level_Number", 1}}));
}

// Endings raised right after the first possession, all within one frame; the first one decides.
struct Ending {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    // Called in order with no frame stepped between them, so the position in the list decides
    // which ending comes first.
    std::vector<std::function<void(LevelController&)>> raises;
    bool won;
};

// Takes a level it does not use so that it fits the signature of Ending::raises.
void Score(LevelController&) {
    Hoop::OnShotScored.Raise(false);
}
// The event needs a shooter, and the one that starts with the ball is at hand in a level at its
// first possession.
void ShotClock(LevelController& level) {
    Shooter::OnShotTimerExceeded.Raise(*level.initialShotReceiver);
}

// Counts over the fake's recorded operations, so the number is a running total: a second reading
// of 1 means no further banner was shown.
int BannersShown(const testsupport::FakePublisherSdk& sdk) {
    const auto operations = sdk.Operations();
    return static_cast<int>(std::count(operations.begin(), operations.end(), "ShowBanner"));
}

// The SDK's start-up ends only once the first level is in play, after the loading controller stopped
// waiting for it; the banner comes with a level controller's first frame, once a run.
TEST_F(LevelControllerTest, ALevelStartedBeforeTheSdkIsReadyGetsNoBannerTheNextOneDoesAndOnlyOnce) {
    PlayToFirstPossession();
    // Schedules the end of the SDK's start-up for the current game time; the step below lets the
    // engine reach it.
    sdk.FinishInitializationAt(world.Engine(), eng::Time::GameTime());
    world.Step();
    ASSERT_TRUE(Vantrel::Init::GameSystems::AdsManagerSystem()->isInitialized);
    EXPECT_EQ(BannersShown(sdk), 0);

    // Winning is the way to the next level here: the score ends level 0, and the game goes on to
    // start level 1 by itself.
    Score(Level());
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelStarted 1"); }, 60 * 10));
    EXPECT_EQ(BannersShown(sdk), 1);
    Score(Level());
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelStarted 2"); }, 60 * 10));
    EXPECT_EQ(BannersShown(sdk), 1);
    // The unchanged count could also mean the banner had been taken down, so this confirms it is
    // still active in the third level.
    EXPECT_TRUE(Vantrel::Init::GameSystems::AdsManagerSystem()->isBannerAdActive);
}

class LevelEndingTest : public LevelControllerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(LevelEndingTest, EndsTheLevelOnceThroughThePlayerWhoReportsToThePublisherHubFrameworkThenAnalytics) {
    PlayToFirstPossession();
    // Drops what boot and start recorded in the journal and in both fakes, so the exact
    // comparisons below see the ending alone.
    journal.clear();
    analytics.Clear();
    sdk.Clear();
    for (const auto& raise : GetParam().raises)
        raise(Level());

    const bool won = GetParam().won;
    // No frame has been stepped since the events were raised, so the whole chain of reports must
    // run inside the raise itself. Exact equality also shows that the second event of a two-event
    // ending adds nothing.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"SDK GameFinished 1", won ? "OnLevelWon" : "OnLevelFailed",
                                        won ? "OnPlayerCompletedLevel" : "OnPlayerFailedLevel",
                                        won ? "Analytics LEVEL_SUCCEEDED" : "Analytics LEVEL_FAILED"}));
    ASSERT_EQ(sdk.Calls().size(), 1u);
    const auto& finished = sdk.Calls().front();
    EXPECT_EQ(finished.levelComplete, won);
    EXPECT_EQ(finished.score, 0);
    // The mission counts as incomplete even in the winning cases: this test does not turn on
    // FailWhenObjectiveNotComplete, and a score then wins regardless of the mission.
    EXPECT_EQ(finished.properties,
              (eng::platform::AnalyticsParameters{{"Level_Number", 1},
                                                  {"Mission_Type", std::string("Score a basket")},
                                                  {"Mission_Completed", false}}));
    ASSERT_EQ(analytics.Events().size(), 1u);
    // Equal contents would not be enough: analytics must receive the very map that was passed to
    // the publisher, so the addresses are compared.
    EXPECT_EQ(analytics.Events().front().parametersAddress, finished.propertiesAddress) << "one map object";
    EXPECT_TRUE(Level().LevelEnded());

    // The result stands: nothing later in the level reports again.
    ShotClock(Level());
    Score(Level());
    // A few frames give work deferred to a later update the chance to report a second time before
    // the count is read.
    world.Step(3);
    EXPECT_EQ(sdk.Calls().size(), 1u);
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

// The last two entries raise the same pair of events in opposite order and expect opposite
// results, which pins down that the first ending decides.
INSTANTIATE_TEST_SUITE_P(
    Endings, LevelEndingTest,
    ::testing::Values(
        Ending{"Score", {Score}, true}, Ending{"ShotClock", {ShotClock}, false},
        Ending{"DunkFailed",
               {[](LevelController& level) { Shooter::OnDunkFailed.Raise(*level.initialShotReceiver); }},
               false},
        Ending{"ObstacleBlocked", {[](LevelController&) { Obstacle::OnShotBlocked.Raise(); }}, false},
        Ending{"BlockerCaughtTheBall",
               {[](LevelController&) {
                   // The event passes a Blocker by reference and TestLevel contains none, so one
                   // is created on the spot.
                   Blocker::OnShotReceived.Raise(*eng::CreateObject("Blocker").AddComponent<Blocker>());
               }},
               false},
        Ending{"HoopMissed", {[](LevelController&) { Hoop::OnShotFailed.Raise(); }}, false},
        Ending{"BallMissedEveryone", {[](LevelController&) { Ball::OnShotFailed.Raise(); }}, false},
        Ending{"ScoreThenShotClockInOneFrame", {Score, ShotClock}, true},
        Ending{"ShotClockThenScoreInOneFrame", {ShotClock, Score}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelControllerTest, AScoreWithTheMissionIncompleteFailsTheLevelWhenTheFlagIsOn) {
    sdk.abTest.FailWhenObjectiveNotComplete = true;
    PlayToFirstPossession();
    // Every level's mission is made incomplete after boot, so the score below meets the flag with
    // an unmet objective.
    testsupport::GiveEveryLevelAMission(false);
    journal.clear();
    Score(Level());
    // The mission event comes first, and the rest is the same chain as for an ordinary failure, so
    // the publisher and analytics see a plain lost level.
    EXPECT_THAT(journal, ElementsAre("OnLevelFailedFromMissionNotComplete", "SDK GameFinished 1",
                                     "OnLevelFailed", "OnPlayerFailedLevel", "Analytics LEVEL_FAILED"));
}

TEST_F(LevelControllerTest, AScoreWithTheMissionCompleteWinsWhenTheFlagIsOn) {
    sdk.abTest.FailWhenObjectiveNotComplete = true;
    PlayToFirstPossession();
    testsupport::GiveEveryLevelAMission(true);
    journal.clear();
    Score(Level());
    // With the mission complete the flag changes nothing: no mission event, and the usual winning
    // chain.
    EXPECT_THAT(journal, ElementsAre("SDK GameFinished 1", "OnLevelWon", "OnPlayerCompletedLevel",
                                     "Analytics LEVEL_SUCCEEDED"));
}

TEST_F(LevelControllerTest, EndingsAfterTheLevelUnloadedChangeNothing) {
    PlayToFirstPossession();
    Commons::Init::BaseGameSystems::LevelSystem()->ClearLevel();
    // ClearLevel does not have to remove the controller at once, so the test waits up to ten
    // frames until it is gone before raising events.
    ASSERT_TRUE(world.RunUntil([] { return eng::FindFirst<LevelController>() == nullptr; }, 10));
    EXPECT_TRUE(Saw("OnLevelUnloading"));
    journal.clear();
    // These events are static and can be raised with no level alive. A subscription left behind by
    // the unloaded controller would show up as a journal line or an escaped exception.
    Hoop::OnShotScored.Raise(false);
    Ball::OnShotFailed.Raise();
    world.Step(3);
    EXPECT_THAT(journal, ElementsAre());
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(LevelControllerTest, TheLevelsTapTimingDunkControllerRunsOnRealTimeUntilTheLevelUnloads) {
    PlayToFirstPossession();
    // The level hands out its dunk controller through a more general type; the cast gives null if
    // the level made another kind.
    auto* dunk = dynamic_cast<DunkControllerTapTiming*>(Level().GetDunkController());
    ASSERT_NE(dunk, nullptr);
    // A request is an event with an answer, and the answer is empty when nobody replies. Here the
    // level must reply with the shipped tap timing settings.
    const auto answer = ProjectInitializer::UI::LevelPanel::OnRequestDunkBarUIInitialization.Ask();
    ASSERT_TRUE(answer.has_value()) << "the level panel's request";
    EXPECT_FLOAT_EQ(answer->tapTimingSettings.dunkEventDuration,
                    GameSettings::Load()->DunkControllerSettings().tapTimingSettings.dunkEventDuration);

    Shooter* b = nullptr;
    for (Shooter* shooter : eng::FindAll<Shooter>()) {
        if (Name(*shooter) == "Shooter_B") b = shooter;
    }
    ASSERT_NE(b, nullptr);
    Shooter::OnDunkerReceivedBall.Raise(*b);
    eng::Time::SetScale(0.1f);
    // One frame passes before the first reading, so the measured span begins with the dunk timer
    // already running.
    world.Step(1);
    const float before = dunk->DunkEventTimer();
    world.Step(6);
    // Six frames are 0.1 s of real time. A timer on game time would have lost just 0.01 s at scale
    // 0.1, far outside the tolerance. The timer counts down, hence before minus after.
    EXPECT_NEAR(before - dunk->DunkEventTimer(), 6.0f / 60.0f, 1e-4f) << "real time, not game time";

    Commons::Init::BaseGameSystems::LevelSystem()->ClearLevel();
    ASSERT_TRUE(world.RunUntil([] { return eng::FindFirst<LevelController>() == nullptr; }, 10));
    // With the level gone the request must go unanswered, which shows the reply was withdrawn
    // along with it.
    EXPECT_FALSE(ProjectInitializer::UI::LevelPanel::OnRequestDunkBarUIInitialization.Ask().has_value());
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(LevelControllerTest, ALevelUnloadedBeforeItsFirstPossessionNeverHandsTheBallOver) {
    Boot();
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelStarted 0"); }, 60 * 10));
    Commons::Init::BaseGameSystems::LevelSystem()->ClearLevel();
    // Sixty frames are one second, four times the delay, so a handover still pending after the
    // unload would have happened by now.
    world.Step(60);  // well past the quarter second
    EXPECT_FALSE(Saw("OnBallReceived Shooter_A initial"));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(LevelControllerTest, SkippingStoresTheNextIndexBeforeTheRestartSoTheRestartPlaysIt) {
    PlayToFirstPossession(4);
    Ball::OnShotFailed.Raise();
    // Also removes the "OnLevelCreated 4" line from the first boot, without which the check below
    // for a replay of level 4 could not work.
    journal.clear();
    ProjectInitializer::UI::LevelFailurePanel::OnSkipLevelRequested.Raise();
    // Read before any frame is stepped: the new index must be stored within the raise, or the
    // restart could pick up the old one.
    EXPECT_EQ(Persistence::Instance().GetData<int>(CommonData::LevelIndex, 0), 5);
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelCreated 5"); }, 60 * 10));
    EXPECT_FALSE(Saw("OnLevelCreated 4"));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

// The ActorsLevel fixture: TestLevel with a blocker and a trampoline behind A, 2 units either side of
// the line back from the origin.
constexpr int kActorsLevel = 6;

TEST_F(LevelControllerTest, BlockersAndTrampolinesAreReceiversListedBlockersFirst) {
    PlayToFirstPossession(kActorsLevel);
    const ShotController& shots = *Level().GetShotController();
    // Held as IShotReceiver pointers, the type Receiver() is compared with.
    const IShotReceiver* blocker = eng::FindFirst<Blocker>();
    const IShotReceiver* trampoline = eng::FindFirst<Trampoline>();
    // Equal priorities and distances from the line: the one listed first wins.
    EXPECT_EQ(shots.GetReceiverAndNearMisses({0, 0, 0}, {0, 0, -1}).Receiver(), blocker);
    // Starting one unit to the side breaks the tie: the line now passes 1 unit from the trampoline
    // and 3 from the blocker, so distance outweighs list order.
    EXPECT_EQ(shots.GetReceiverAndNearMisses({1, 0, 0}, {0, 0, -1}).Receiver(), trampoline);
}

TEST_F(LevelControllerTest, ABounceTowardsNobodyThrowsTheBallAwayAndLosesTheLevel) {
    PlayToFirstPossession(kActorsLevel);
    // Extra listeners for this test alone, added to the fixture's set so that they last until it
    // is torn down.
    subscriptions.Add(Trampoline::OnBallBouncedOffTrampoline.Subscribe(
        [this](Trampoline&, Ball&, eng::Vec3) { journal.push_back("Bounce"); }));
    subscriptions.Add(Ball::OnShotFailed.Subscribe([this] { journal.push_back("Ball.OnShotFailed"); }));
    const eng::Vec3 from = Level().GetBall()->GetTransform().Position();
    const eng::Vec3 trampoline = eng::FindFirst<Trampoline>()->Position();
    journal.clear();

    // Back to the trampoline, whose bounce heads up the pool wide of B and short of the hoop's range.
    PlayerControls::OnShootInputReceived.Raise(eng::Normalized(eng::Horizontal(trampoline - from)));
    ASSERT_TRUE(world.RunUntil([this] { return Saw("OnLevelFailed"); }, 60 * 10));
    // Other lines may appear during the flight, so the three are required in no particular order
    // here, and the next check adds that the bounce precedes the failure.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"Bounce", "Ball.OnShotFailed", "OnLevelFailed"}));
    EXPECT_LT(std::find(journal.begin(), journal.end(), "Bounce"),
              std::find(journal.begin(), journal.end(), "Ball.OnShotFailed"));
    EXPECT_FALSE(Saw("OnBallReceived Shooter_B"));
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

// The shipped hard set tolerates less off the line at range than the easy one: at 24 units from the
// thrower, a pass 2.49 units off B is within the easy tolerance (2.94) and outside the
// hard one (2.17).
class DifficultyTest : public LevelControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DifficultyTest, TheRemoteFlagPicksTheAimSet) {
    const bool difficult = GetParam();
    // Set before the boot, so the flag is in place when the level's shot controller is set up.
    sdk.abTest.DifficultParameters = difficult;
    PlayToFirstPossession();
    const ShotController& shots = *Level().GetShotController();
    Shooter* b = nullptr;
    for (Shooter* shooter : eng::FindAll<Shooter>()) {
        if (Name(*shooter) == "Shooter_B") b = shooter;
    }
    ASSERT_NE(b, nullptr);
    // Placed relative to B, so the range is exactly 24 units whatever B's own position is.
    const eng::Vec3 start = b->Position() - eng::Vec3{0.0f, 0.0f, 24.0f};
    // The direction runs 2.5 units sideways over 24 forward and is not of unit length. B's
    // distance from that line is 24 * 2.5 / sqrt(2.5 * 2.5 + 24 * 24), about 2.49, which lies
    // between the two tolerances.
    const ShotReceiverAndNearMisses picked = shots.GetReceiverAndNearMisses(start, {2.5f, 0.0f, 24.0f});
    EXPECT_EQ(picked.Receiver() == static_cast<IShotReceiver*>(b), !difficult);
}

INSTANTIATE_TEST_SUITE_P(Flag, DifficultyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Difficult" : "Easy"; });

}  // namespace
}  // namespace quellon::level_controller_test
