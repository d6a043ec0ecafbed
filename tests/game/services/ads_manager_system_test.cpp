/*
 * Checks the ads facade against a fake SDK: what it passes on, and how its callback is answered,
 * before and after the SDK has started. AdsFacade joins the world, the fake and the facade in one
 * object; a test sets the fake's answers, calls the facade and compares the operations the fake
 * recorded. Clear comes after the set-up, so that list holds just the calls the test makes.
 */
#include "game/services/ads_manager_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "support/fake_publisher_sdk.h"
#include "support/test_world.h"

namespace quellon::ProjectInitializer {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A facade over the fake SDK, whose start-up finishes at the first frame when the case says so.
class AdsFacade {
  public:
    // The members exist before this body runs, so the facade is already there to hear the SDK's
    // start-up end in the step below. A frame is run in both cases, started or not.
    explicit AdsFacade(bool sdkStarted) {
        if (sdkStarted) sdk.FinishInitializationAt(world.Engine(), 0.0);
        world.Step();
    }

    testsupport::TestWorld world;
    testsupport::FakePublisherSdk sdk;
    std::unique_ptr<AdsManagerSystem> ads = AdsManagerSystem::Create();
};

struct RewardedRequest {
    const char* name;
    bool sdkStarted;
    bool available;
    bool watched;
    // What the SDK was asked, and the callback's answers: right in the call, then after the SDK's.
    std::vector<std::string> sdkCalls;
    // Both lists are compared with the same growing vector, so answeredLater includes what came in
    // the call: {false} in both means one callback, not two. Where both are empty the callback is
    // not run at all.
    std::vector<bool> answeredInTheCall;
    std::vector<bool> answeredLater;
};

const RewardedRequest kRewardedRequests[] = {
    {"NotInitialised", false, true, true, {}, {}, {}},
    {"AvailableAndWatched", true, true, true, {"ShowRewardedVideo"}, {}, {true}},
    {"AvailableAndSkipped", true, true, false, {"ShowRewardedVideo"}, {}, {false}},
    {"Unavailable", true, false, true, {}, {false}, {false}},
};

class RewardedRequestTest : public ::testing::TestWithParam<RewardedRequest> {};

TEST_P(RewardedRequestTest, CallsBackOnceAsTheSdkAndItsStartUpAllow) {
    const RewardedRequest& request = GetParam();
    AdsFacade facade(request.sdkStarted);
    facade.sdk.rewardedVideoAvailable = request.available;
    facade.sdk.rewardedVideoWatched = request.watched;
    facade.sdk.Clear();
    std::vector<bool> answers;

    facade.ads->ShowRewardedVideo([&](bool hasFinished) { answers.push_back(hasFinished); });
    EXPECT_EQ(answers, request.answeredInTheCall);
    facade.world.Step(3);

    EXPECT_EQ(answers, request.answeredLater);
    EXPECT_EQ(facade.sdk.Operations(), request.sdkCalls);
    EXPECT_EQ(facade.ads->isInitialized, request.sdkStarted);
}

// GoogleTest builds the test names from these, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedRequestTest, ::testing::ValuesIn(kRewardedRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsManagerSystemTest, AsksForNothingButVideoAvailabilityBeforeTheSdkHasStarted) {
    AdsFacade facade(false);
    facade.sdk.rewardedVideoAvailable = true;
    facade.sdk.Clear();

    facade.ads->ShowBannerAd();
    facade.ads->ShowInterstitialAd();
    facade.ads->HideBannerAd();

    // The query is answered without leaving an entry among the fake's operations, as the next
    // check shows.
    EXPECT_TRUE(facade.ads->IsRewardedVideoAvailable()) << "asked whether or not the SDK has started";
    EXPECT_THAT(facade.sdk.Operations(), IsEmpty());
    EXPECT_FALSE(facade.ads->isBannerAdActive);
}

TEST(AdsManagerSystemTest, ShowsTheBannerOnceUntilItIsHiddenAndEveryInterstitialAskedFor) {
    AdsFacade facade(true);
    facade.sdk.Clear();

    facade.ads->ShowBannerAd();
    facade.ads->ShowBannerAd();
    EXPECT_TRUE(facade.ads->isBannerAdActive);
    facade.ads->ShowInterstitialAd();
    facade.ads->ShowInterstitialAd();
    facade.ads->HideBannerAd();
    facade.ads->HideBannerAd();

    // Six calls leave four operations: the second show and the second hide of the banner are
    // swallowed, while both interstitials go through.
    EXPECT_THAT(facade.sdk.Operations(),
                ElementsAre("ShowBanner", "ShowInterstitial", "ShowInterstitial", "HideBanner"));
    EXPECT_FALSE(facade.ads->isBannerAdActive);
}

// The SDK tells only those who listen before its start-up ends; the game creates the facade at start-up.
TEST(AdsManagerSystemTest, AFacadeCreatedAfterTheSdkStartedStaysUninitialised) {
    testsupport::TestWorld world;
    testsupport::FakePublisherSdk sdk;
    sdk.FinishInitializationAt(world.Engine(), 0.0);
    world.Step();
    const auto ads = AdsManagerSystem::Create();
    world.Step(3);
    EXPECT_FALSE(ads->isInitialized);
}

}  // namespace
}  // namespace quellon::ProjectInitializer
