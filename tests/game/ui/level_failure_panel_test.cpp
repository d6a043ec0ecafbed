/*
 * Loses a booted level and checks which headline the failure panel puts up and what its restart
 * and skip buttons lead to. Raised events and clicks go in; the open state, the active headline
 * and the recorded level events come out. The skip cases script the ads before the loss and end
 * the video by hand, so the table row decides how a click turns out.
 */
#include "game/ui/level_failure_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/events/subscription.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "game/gameplay/level_controller.h"
#include "result_screens_fixture.h"
#include "support/ads_manager_system_test_access.h"

namespace quellon::ui_testing {
namespace failure_panel_test {
namespace {

using ProjectInitializer::AdsManagerSystemTestAccess;
using ProjectInitializer::UI::LevelFailurePanel;

bool Shown(const eng::Ref<eng::SceneObject>& object) {
    return object->ActiveSelf();
}

TEST_F(ResultScreensTest, AMissionFailureShowsItsHeadlineAndTheNextFailureAfterARetryTheUsualOne) {
    Boot(1);
    // Raised before the loss, as the headline is read right after it. The second loss follows no
    // such event and must show the usual headline, so the first choice may not linger in the
    // panel.
    LevelController::OnLevelFailedFromMissionNotComplete.Raise();
    PlayAndLose();
    ASSERT_TRUE(failure->IsOpen());
    EXPECT_TRUE(Shown(failure->missionFailedText));
    EXPECT_FALSE(Shown(failure->tryAgainText));

    failure->restartButton->Click();
    EXPECT_FALSE(failure->IsOpen());
    ASSERT_TRUE(RunUntilCreated(1)) << "the same level again";
    PlayAndLose();
    EXPECT_TRUE(Shown(failure->tryAgainText));
    EXPECT_FALSE(Shown(failure->missionFailedText));
}

// How the skip button's rewarded video goes; only a video watched to the end skips.
struct SkipCase {
    const char* name;
    bool adsInitialized;
    bool videoAvailable;
    std::optional<bool> videoWatched;  // how the video shown ends; none when none is shown
    bool skips;
};

class SkipLevelTest : public ResultScreensTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipLevelTest, OnlyAVideoWatchedToTheEndSkipsTheLevel) {
    const SkipCase& c = GetParam();
    Boot(1);
    ScriptAds(c.adsInitialized, c.videoAvailable);
    PlayAndLose();
    int skips = 0;
    const eng::Subscription skip = LevelFailurePanel::OnSkipLevelRequested.Subscribe([&] { ++skips; });

    failure->skipLevelRVButton->Click();
    // A value in videoWatched means that a video must be on screen now, whatever the value is. The
    // if below tests presence too, so a stored false still ends the video, as one not watched.
    ASSERT_EQ(AdsManagerSystemTestAccess::IsRewardedVideoShowing(Ads()), c.videoWatched.has_value());
    if (c.videoWatched) AdsManagerSystemTestAccess::EndRewardedVideo(Ads(), *c.videoWatched);
    world.Step();

    EXPECT_EQ(skips, c.skips ? 1 : 0);
    EXPECT_EQ(failure->IsOpen(), !c.skips);
    // Zero in the watched case as well: the request has gone out and the panel has closed, yet
    // level 1 is still in place.
    EXPECT_EQ(std::count(events.Log().begin(), events.Log().end(), "OnLevelDestroying(1)"), 0)
        << "the level controller, not the panel, moves on";
}

INSTANTIATE_TEST_SUITE_P(Videos, SkipLevelTest,
                         ::testing::Values(SkipCase{"AdsNotInitialized", false, true, std::nullopt, false},
                                           SkipCase{"NoVideo", true, false, std::nullopt, false},
                                           SkipCase{"VideoSkipped", true, true, false, false},
                                           SkipCase{"VideoWatched", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace failure_panel_test
}  // namespace quellon::ui_testing
