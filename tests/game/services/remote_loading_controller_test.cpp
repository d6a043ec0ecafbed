#include "game/services/remote_loading_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/player/player_entity.h"
#include "engine/core/id_source.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "platform/data_directory.h"
#include "platform/publisher/ab_test_remote_config.h"
#include "support/fake_publisher_sdk.h"
#include "support/level_events_recorder.h"
#include "support/overlay_content.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::Vantrel::Support {
namespace {

using Commons::Data::CommonData;
using Commons::Data::Persistence;

// One frame of the loading, as the start panel would see it.
struct LoadingFrame {
    double elapsed;  // game seconds since the controller's first frame
    float sdkProgress;
    float mainSceneProgress;
    float loadingProgress;
    bool abTestAsked;
    bool levelLoaded;
};

// The shipped game from its Init scene, every level the gameplay TestLevel fixture, with a publisher SDK
// whose start-up finishes only when a test says so. The loading controller is in the shipped "Main".
class RemoteLoadingControllerTest : public ::testing::Test {
  protected:
    RemoteLoadingControllerTest() {
        eng::Ids::SetSource(&ids);
        eng::WallClock::SetSource(&wallClock);
        eng::platform::DataDirectory::Set(data.Path());
        Persistence::Instance().SetData<std::string>(
            CommonData::Player,
            std::make_shared<std::string>(Commons::Player::PlayerEntity::DefaultResourceName));
        levelLoads = world.Engine().sceneLoaded.Subscribe([this](eng::Scene& scene) {
            if (scene.Name() != "Init" && scene.Name() != "Main") levelLoadedAt = eng::Time::FrameCount();
        });
    }
    ~RemoteLoadingControllerTest() override {
        Sorrel::Configs::ABTestRemoteConfig::Current() = {};
        eng::Ids::SetSource(nullptr);
        eng::WallClock::SetSource(nullptr);
    }

    // Boots and runs until the controller has had its first frame; its start is then this frame's time.
    RemoteLoadingController& BootToController(int levelIndex = 0) {
        Persistence::Instance().SetData<int>(CommonData::LevelIndex, levelIndex);
        world.Engine().Boot("Init");
        EXPECT_TRUE(
            world.RunUntil([] { return eng::FindFirst<RemoteLoadingController>() != nullptr; }, 60 * 5));
        start = eng::Time::GameTime();
        return *eng::FindFirst<RemoteLoadingController>();
    }

    bool AbTestAsked() const {
        const auto operations = sdk.Operations();
        return std::find(operations.begin(), operations.end(), "InitializeABTest") != operations.end();
    }

    // Steps until the loading has reached 1 or `seconds` of game time passed, one entry a frame.
    std::vector<LoadingFrame> Record(const RemoteLoadingController& controller, double seconds) {
        std::vector<LoadingFrame> frames;
        while (eng::Time::GameTime() - start < seconds) {
            world.Step();
            frames.push_back({eng::Time::GameTime() - start, controller.SdkProgress(),
                              controller.MainSceneProgress(), controller.LoadingProgress(), AbTestAsked(),
                              levelLoadedAt.has_value()});
            if (controller.LoadingProgress() >= 1.0f) break;
        }
        return frames;
    }

    static const LoadingFrame& FirstAsking(const std::vector<LoadingFrame>& frames) {
        const auto asking =
            std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.abTestAsked; });
        EXPECT_NE(asking, frames.end()) << "the A/B record was never asked for";
        return asking == frames.end() ? frames.back() : *asking;
    }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::FakePublisherSdk sdk;
    testsupport::OverlayContent content{testsupport::TestFixtures("game/gameplay/level_fixtures")};
    eng::SceneLoader loader{content.Catalogue()};
    testsupport::TestWorld world{{}, &loader};
    testsupport::LevelEventsRecorder events;
    eng::Subscription levelLoads;
    std::optional<std::int64_t> levelLoadedAt;
    double start = 0.0;
};

// The check runs every 0.1 s of game time; the frame that runs it may come up to a frame late.
constexpr double kCheckSlack = RemoteLoadingController::POLLING_INTERVAL + 2 * testsupport::TestWorld::kFrame;

TEST_F(RemoteLoadingControllerTest, AnSdkReadyEarlyStillWaitsForTheFirstCheckAfterTheMinimum) {
    eng::ScopedLogCapture log;
    RemoteLoadingController& controller = BootToController();
    EXPECT_TRUE(log.Contains("LOADING MAIN SCENE..."));
    EXPECT_EQ(sdk.LoadingController().Get(), &controller)
        << "the start panel reads the progress through the SDK";
    sdk.FinishInitializationAt(world.Engine(), start + 0.3);

    const std::vector<LoadingFrame> frames = Record(controller, 3.0);

    const LoadingFrame& asking = FirstAsking(frames);
    EXPECT_GE(asking.elapsed, RemoteLoadingController::MINIMUM_WAIT);
    EXPECT_LT(asking.elapsed, RemoteLoadingController::MINIMUM_WAIT + kCheckSlack);
    EXPECT_EQ(asking.sdkProgress, 1.0f);
    EXPECT_TRUE(controller.IsLoading());
    EXPECT_EQ(events.Log().front(), "OnLevelCreated(0)");
}

TEST_F(RemoteLoadingControllerTest, AnSdkThatNeverStartsIsWaitedForFiveSecondsThenCountsAsDone) {
    RemoteLoadingController& controller = BootToController();

    const std::vector<LoadingFrame> frames = Record(controller, 7.0);

    const LoadingFrame& asking = FirstAsking(frames);
    EXPECT_GE(asking.elapsed, RemoteLoadingController::TIMEOUT_DURATION);
    EXPECT_LT(asking.elapsed, RemoteLoadingController::TIMEOUT_DURATION + kCheckSlack);
    EXPECT_EQ(asking.sdkProgress, 1.0f) << "set to exactly 1, though the steps may have passed it";
    // The steps stop once past 1: 0.025 a check on the bar (0.05 of the SDK's half), up to one step over.
    const auto before =
        std::prev(std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.abTestAsked; }));
    EXPECT_GE(before->sdkProgress, 1.0f);
    EXPECT_LE(before->sdkProgress, 1.0f + RemoteLoadingController::PERCENT_PER_STEP + 1e-5f);
    EXPECT_FLOAT_EQ(before->loadingProgress, before->sdkProgress * 0.5f);
    EXPECT_EQ(events.Log().front(), "OnLevelCreated(0)");
}

TEST_F(RemoteLoadingControllerTest, TheProgressIsOneOnlyAfterTheLevelSceneLoadedAndTheFinalStep) {
    RemoteLoadingController& controller = BootToController();
    sdk.FinishInitializationAt(world.Engine(), start);

    const std::vector<LoadingFrame> frames = Record(controller, 3.0);

    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.back().loadingProgress, 1.0f) << "never reached 1";
    ASSERT_TRUE(levelLoadedAt.has_value());
    const auto loaded =
        std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.levelLoaded; });
    ASSERT_NE(loaded, frames.end());
    // Every frame before the last is below 1, and the bar never goes back.
    for (auto frame = frames.begin(); frame + 1 != frames.end(); ++frame) {
        EXPECT_LT(frame->loadingProgress, 1.0f) << "at " << frame->elapsed << " s";
        EXPECT_LE(frame->loadingProgress, (frame + 1)->loadingProgress) << "at " << frame->elapsed << " s";
    }
    // One more 0.25 step after the load, then 0.1 s later the 1.
    EXPECT_GE(frames.back().elapsed - loaded->elapsed, RemoteLoadingController::POLLING_INTERVAL);
    EXPECT_LT(frames.back().elapsed - loaded->elapsed,
              2 * RemoteLoadingController::POLLING_INTERVAL + kCheckSlack);
    EXPECT_EQ(frames.back().mainSceneProgress, 1.0f);
    EXPECT_EQ(frames.back().sdkProgress, 1.0f);
    EXPECT_EQ(world.World().EscapedCount(), 0) << world.World().FirstEscaped();
}

TEST_F(RemoteLoadingControllerTest, ASaveAtIndexSevenStartsLevelSevenAndKeepsTheIndex) {
    RemoteLoadingController& controller = BootToController(7);
    sdk.FinishInitializationAt(world.Engine(), start);
    Record(controller, 3.0);

    ASSERT_FALSE(events.Log().empty());
    EXPECT_EQ(events.Log().front(), "OnLevelCreated(7)");
    EXPECT_EQ(Persistence::Instance().GetData<int>(CommonData::LevelIndex, -1), 7);
}

}  // namespace
}  // namespace quellon::Vantrel::Support
