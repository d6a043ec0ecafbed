#include "game/init/level_cycle_stand_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/player/player_entity.h"
#include "engine/core/id_source.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "platform/data_directory.h"
#include "support/level_events_recorder.h"
#include "support/overlay_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::Vantrel::Init {
namespace {

using Commons::Data::CommonData;
using Commons::Data::Persistence;
using ::testing::ElementsAre;

// The shipped game from its Init scene, with the save store in a temporary data directory, levels that
// never end by themselves, and the stand-in's timed result on (the shipped game leaves it off).
class LevelCycleStandInTest : public ::testing::Test {
  protected:
    LevelCycleStandInTest() {
        eng::Ids::SetSource(&ids);
        eng::WallClock::SetSource(&wallClock);
        eng::platform::DataDirectory::Set(data.Path());
        Persistence::Instance().SetData<int>(CommonData::LevelIndex, 0);
        Persistence::Instance().SetData<std::string>(
            CommonData::Player,
            std::make_shared<std::string>(Commons::Player::PlayerEntity::DefaultResourceName));
        loads = world.Engine().sceneLoaded.Subscribe(
            [this](eng::Scene& scene) { loaded.push_back(scene.Name()); });
        world.Engine().Boot("Init");
        eng::FindFirst<LevelCycleStandIn>()->secondsUntilResult = 3.0f;
    }
    ~LevelCycleStandInTest() override {
        // Both sources are members of this fixture, so the global pointers to them are taken back
        // before the members are destroyed.
        eng::Ids::SetSource(nullptr);
        eng::WallClock::SetSource(nullptr);
    }

    testsupport::TempDir data;
    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::OverlayContent content{testsupport::TestFixtures("game/init/fixtures/idle_levels")};
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    testsupport::LevelEventsRecorder events;
    std::vector<std::string> loaded;
    // Declared after the list its callback writes to, so the subscription ends before the list is
    // destroyed.
    eng::Subscription loads;
};

TEST_F(LevelCycleStandInTest, PlaysTheNextLevelAfterASuccessAndTheSameAfterAFailure) {
    // The shipped start-up delay is 1 s.
    world.Step(50);
    EXPECT_THAT(loaded, ElementsAre("Init")) << "Main waits for the start-up delay";

    // A full level logs six events. Three plays make 18, and the 19th is the creation of the level
    // that follows the last success.
    ASSERT_TRUE(world.RunUntil([this] { return events.Log().size() >= 19; }, 60 * 60));

    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
    // The last step may log more than one event, so just the first 19 are compared.
    EXPECT_THAT(std::vector<std::string>(events.Log().begin(), events.Log().begin() + 19),
                ElementsAre("OnLevelCreated(0)", "OnLevelStarted(0)", "OnLevelResulting(0, True)",
                            "OnLevelResulted(0, True)", "OnLevelDestroying(0)", "OnLevelDestroyed(0)",
                            "OnLevelCreated(1)", "OnLevelStarted(1)", "OnLevelResulting(1, False)",
                            "OnLevelResulted(1, False)", "OnLevelDestroying(1)", "OnLevelDestroyed(1)",
                            "OnLevelCreated(1)", "OnLevelStarted(1)", "OnLevelResulting(1, True)",
                            "OnLevelResulted(1, True)", "OnLevelDestroying(1)", "OnLevelDestroyed(1)",
                            "OnLevelCreated(2)"));
    // Level index 0 loads Level_01. The results are success, failure, success, so the index goes
    // 0, 1, 1, 2 and Level_02 is loaded twice.
    EXPECT_THAT(loaded, ElementsAre("Init", "Main", "Level_01", "Level_02", "Level_02", "Level_03"));
    EXPECT_EQ(Persistence::Instance().GetData<int>(CommonData::LevelIndex, 0), 2);
}

TEST_F(LevelCycleStandInTest, ALevelThePlayerAlreadyEndedIsNotEndedAgain) {
    using Commons::Player::PlayerEntity;
    ASSERT_TRUE(world.RunUntil([this] { return events.Log().size() >= 2; }, 60 * 10));
    // Shows that no result is out yet, so the end counted below comes after this point.
    ASSERT_THAT(events.Log(), ElementsAre("OnLevelCreated(0)", "OnLevelStarted(0)"));
    // Completions and failures share one counter, so a second end of either kind would make it 2.
    // The subscriptions are declared after the counter they refer to and are released before it.
    int ends = 0;
    const eng::Subscription completed = PlayerEntity::OnPlayerCompletedLevel.Subscribe([&] { ++ends; });
    const eng::Subscription failed = PlayerEntity::OnPlayerFailedLevel.Subscribe([&] { ++ends; });

    // Gameplay ends the level shortly before the stand-in's own deadline (3 s after the start).
    world.Step(150);
    dynamic_cast<PlayerEntity&>(*PlayerEntity::Current()).CompleteLevel();
    // Six events finish level 0 and the seventh creates level 1. Stopping there keeps a result of
    // level 1 out of the counter.
    ASSERT_TRUE(world.RunUntil([this] { return events.Log().size() >= 7; }, 60 * 10));

    EXPECT_EQ(ends, 1);
    EXPECT_THAT(std::vector<std::string>(events.Log().begin(), events.Log().begin() + 7),
                ElementsAre("OnLevelCreated(0)", "OnLevelStarted(0)", "OnLevelResulting(0, True)",
                            "OnLevelResulted(0, True)", "OnLevelDestroying(0)", "OnLevelDestroyed(0)",
                            "OnLevelCreated(1)"));
}

}  // namespace
}  // namespace quellon::Vantrel::Init
