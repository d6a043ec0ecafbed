/*
 * Pins down when the ad system retries, restarts or gives up. Each test asks the system for
 * something, reports through the fake provider or moves the manual clock, then compares the log,
 * in which provider calls and listener events share one sequence. Time limits are tested from both
 * sides, with a step that ends just short of the limit and one that passes it. Take empties the
 * log, so each comparison covers only what happened since the last one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "commons/ads/ad_system_base.h"
#include "tests/commons/ads/ad_recorder.h"
#include "tests/commons/ads/fake_ad_provider.h"
#include "tests/commons/timer/timer_fixture.h"

namespace quellon::Commons::Advertisements {
namespace {

using Fakes::Log;

// The framework on a fake provider under the manual clock, with one recording listener. Connect
// brings it to the state after a successful start with both loads answered, and empties the log.
class AdSystemRekindlerTest : public Utility::Timer::TimerTest {
  protected:
    AdSystemRekindlerTest() { system.Listeners().Add(listener); }

    void Connect() {
        system.Initialize();
        system.provider.SetIsConnected(true);
        // Success makes the system load an interstitial and a rewarded video. Both are answered
        // below, so no load from the start is left open to time out in the middle of a test.
        system.provider.ReportInitialization(SdkInitializationResult::Success);
        system.provider.SetInterstitialBufferEvent(InterstitialBufferEvents::Loaded);
        system.provider.SetRewardedVideoBufferEvent(RewardedVideoBufferEvents::Loaded);
        log.clear();
    }
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }

    // The log comes first because the listener and the system both refer to it, and the listener
    // comes before the system that it is added to. Destruction runs the other way, so neither is
    // left with a dangling reference.
    Log log;
    Fakes::RecordingListener listener{log, "listener"};
    Fakes::FakeAdSystem system{log};
};

TEST_F(AdSystemRekindlerTest, StartsTheProviderThenLoadsInterstitialAndRewardedOnSuccess) {
    EXPECT_FALSE(system.IsConnected());
    system.Initialize();
    EXPECT_EQ(Take(), (Log{"provider.Setup", "provider.Initialize"}));

    system.provider.SetIsConnected(true);
    system.provider.ReportInitialization(SdkInitializationResult::Success);

    EXPECT_TRUE(system.IsConnected());
    EXPECT_EQ(Take(), (Log{"interstitial.Request", "rewarded.Load", "listener Initialization Success"}));
    // The initialisation time-out was stopped by the answer.
    StepSeconds(21.0);
    // Only the release is ruled out, not every entry: the two loads were never answered here, so
    // their own time-outs may have logged something in these 21 seconds.
    EXPECT_THAT(log, testing::Not(testing::Contains("provider.Release")));
}

TEST_F(AdSystemRekindlerTest, AStartWithNoAnswerIn20SecondsFailsAndRestarts) {
    system.Initialize();
    Take();

    // 19.9 s is still silent; the next step ends at 20.1 s, past the limit.
    StepSeconds(19.9);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);

    // Setup runs once: a restart only initialises again.
    EXPECT_EQ(Take(), (Log{"listener Busy false", "listener Initialization Failed", "provider.Release",
                           "provider.Initialize"}));
}

TEST_F(AdSystemRekindlerTest, ARewardedLoadWithNoAnswerFailsAt10SecondsAndLoadsOnce5SecondsLater) {
    Connect();
    system.RewardedVideo().Load();
    EXPECT_EQ(Take(), (Log{"rewarded.Load"}));

    // The failure falls between 9.9 s and 10.1 s, and the reload between 14.9 s and 15.1 s.
    StepSeconds(9.9);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Log{"listener RewardedBuffer Failed"}));
    StepSeconds(4.8);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Log{"rewarded.Load"}));
}

// The play time-out at 15 s and a load time-out at 18 s: the second finds a reload pending and
// queues none, so one load follows, 5 s after the first.
TEST_F(AdSystemRekindlerTest, TwoTimeOutsWithin5SecondsLoadOnce) {
    Connect();
    system.RewardedVideo().Show();
    StepSeconds(8.0);
    system.RewardedVideo().Load();
    EXPECT_EQ(Take(), (Log{"listener Busy true", "rewarded.Show", "rewarded.Load"}));

    // Now at 15.1 s: the show has timed out, and a reload is due about 5 s later.
    StepSeconds(7.1);
    EXPECT_EQ(Take(), (Log{"listener Busy false", "listener RewardedDisplay Failed"}));
    // At 18.1 s the load asked for at 8 s has had its 10 seconds.
    StepSeconds(3.0);
    EXPECT_EQ(Take(), (Log{"listener RewardedBuffer Failed"}));
    // 19.8 s, just before the reload is due; the next step reaches 20.1 s.
    StepSeconds(1.7);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.3);
    EXPECT_EQ(Take(), (Log{"rewarded.Load"}));
    // 24.1 s lies past 23 s, when a reload queued by the second time-out would have come.
    StepSeconds(4.0);
    EXPECT_EQ(Take(), Log{});
}

// A failure that the provider reports itself, with the log it must give. The name becomes part of
// the test's name.
struct ImmediateReloadCase {
    const char* name;
    std::function<void(Common::AdSystemProviderBase&)> report;
    Log expected;
};

class AdProviderFailure : public AdSystemRekindlerTest,
                          public testing::WithParamInterface<ImmediateReloadCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, AdProviderFailure,
    testing::Values(ImmediateReloadCase{"RewardedBuffer",
                                        [](Common::AdSystemProviderBase& p) {
                                            // The new load is logged before the listener's line,
                                            // so the system asks again before it passes the
                                            // failure on.
                                            p.SetRewardedVideoBufferEvent(RewardedVideoBufferEvents::Failed);
                                        },
                                        {"rewarded.Load", "listener RewardedBuffer Failed"}},
                    ImmediateReloadCase{"InterstitialBuffer",
                                        [](Common::AdSystemProviderBase& p) {
                                            p.SetInterstitialBufferEvent(InterstitialBufferEvents::Failed);
                                        },
                                        {"interstitial.Request", "listener InterstitialBuffer Failed"}},
                    ImmediateReloadCase{
                        "RewardedDisplay",
                        [](Common::AdSystemProviderBase& p) {
                            // For a failed display the busy state is cleared first, then the load
                            // starts, and the listener hears of the failure last.
                            p.SetRewardedVideoDisplayEvent(RewardedVideoDisplayEvents::Failed);
                        },
                        {"listener Busy false", "rewarded.Load", "listener RewardedDisplay Failed"}}),
    [](const testing::TestParamInfo<ImmediateReloadCase>& info) { return info.param.name; });

// No clock step is needed: a failure reported by the provider reloads within the call, while one
// found by a time-out waits 5 seconds. The provider has to be connected, or the system would
// restart instead of loading.
TEST_P(AdProviderFailure, LoadsAgainAtOnce) {
    Connect();

    GetParam().report(system.provider);

    EXPECT_EQ(Take(), GetParam().expected);
}

TEST_F(AdSystemRekindlerTest, ALostConnectionRestartsUnderA20SecondTimeOut) {
    Connect();
    // With the connection gone, the same failed buffer event that otherwise causes a load leads to
    // a release and a new initialisation.
    system.provider.SetIsConnected(false);

    system.provider.SetRewardedVideoBufferEvent(RewardedVideoBufferEvents::Failed);
    EXPECT_EQ(Take(), (Log{"provider.Release", "provider.Initialize", "listener RewardedBuffer Failed"}));

    // The 20 seconds count from the restart, and when they run out the system restarts once more.
    StepSeconds(19.9);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Log{"listener Busy false", "listener Initialization Failed", "provider.Release",
                           "provider.Initialize"}));
}

TEST_F(AdSystemRekindlerTest, AnInterstitialShownStillTimesOut15SecondsAfterTheShow) {
    Connect();
    system.Interstitial().Show();
    system.provider.SetInterstitialInteractionEvent(InterstitialInteractionEvents::Shown);
    EXPECT_EQ(Take(), (Log{"interstitial.Show", "listener InterstitialInteraction Shown"}));

    // Shown leaves the time-out running: silent at 14.9 s, and at 15.1 s the listener is told
    // Dismissed, although the provider never reported it.
    StepSeconds(14.9);
    EXPECT_EQ(Take(), Log{});
    StepSeconds(0.2);
    EXPECT_EQ(Take(), (Log{"listener InterstitialInteraction Dismissed"}));
    // 20.1 s, five seconds after the time-out, when the next interstitial is requested.
    StepSeconds(5.0);
    EXPECT_EQ(Take(), (Log{"interstitial.Request"}));
}

TEST_F(AdSystemRekindlerTest, ARewardedShownStopsItsPlayTimeOutAndACloseLoadsAgain) {
    Connect();
    system.RewardedVideo().Show();
    system.provider.SetRewardedVideoDisplayEvent(RewardedVideoDisplayEvents::Shown);
    EXPECT_EQ(Take(), (Log{"listener Busy true", "rewarded.Show", "listener RewardedDisplay Shown"}));

    // One second past the 15-second play limit, which would have logged a failure had Shown not
    // stopped it.
    StepSeconds(16.0);
    EXPECT_EQ(Take(), Log{});

    system.provider.SetRewardEvent("Coins", 2.5f);
    system.provider.SetRewardedVideoDisplayEvent(RewardedVideoDisplayEvents::Closed);
    EXPECT_EQ(Take(), (Log{"listener Reward Coins 2.5", "listener Busy false", "rewarded.Load",
                           "listener RewardedDisplay Closed"}));
}

TEST_F(AdSystemRekindlerTest, TheProvidersBusyStateIsSwallowed) {
    Connect();

    // These reports go to the listener that the provider holds, and none of them reaches the
    // recorder. The Busy lines in other tests are therefore the system's own.
    system.provider.ReportBusy(true);
    system.provider.ReportBusy(false);

    EXPECT_EQ(Take(), Log{});
}

TEST_F(AdSystemRekindlerTest, ABannerWithNoAnswerFailsAt10SecondsAndIsNotRetried) {
    Connect();
    system.Banner().LoadAndShowBanner(BannerPositionType::TopCenter, MaxAdSize::Width728Height90);
    // The fake logs both enums as numbers: TopCenter is 1 and Width728Height90 is 5.
    EXPECT_EQ(Take(), (Log{"banner.LoadAndShowBanner 1 5"}));

    StepSeconds(10.1);
    EXPECT_EQ(Take(), (Log{"listener BannerBuffer Failed"}));
    // By 20.1 s a retry would have shown up, as rewarded videos load again 5 seconds after a
    // time-out.
    StepSeconds(10.0);
    EXPECT_EQ(Take(), Log{});
}

TEST_F(AdSystemRekindlerTest, AskingBeforeTheStartIsRefused) {
    // The provider's Setup, which makes the rewarded object, has not run at this point. The empty
    // log shows that the call stopped before the provider and the listener.
    EXPECT_THROW(system.RewardedVideo().Show(), eng::InvalidOperationError);
    EXPECT_EQ(log, Log{});
}

}  // namespace
}  // namespace quellon::Commons::Advertisements
