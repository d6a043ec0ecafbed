#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/publisher/ab_test_remote_config.h"
#include "platform/publisher/publisher_sdk.h"

namespace eng {
class Engine;
}

namespace testsupport {

// Installs itself as the publisher SDK while it lives and records every call in order. Its start-up
// finishes only when a test schedules it; its answers (rewarded videos, the privacy question) are
// queued for the engine's outside-callback point, as the real SDK's arrive.
class FakePublisherSdk final : public eng::platform::PublisherSdk {
  public:
    struct Call {
        // "GameStarted", "GameFinished", "InitializeABTest", "ShowBanner", "HideBanner",
        // "ShowInterstitial", "ShowRewardedVideo", "IsPrivacyRegulationApplicable",
        // "ShowPrivacySettings" or "ShowConsentDebugger".
        std::string operation{};
        std::string level{};
        // GameFinished only.
        bool levelComplete = false;
        int score = 0;
        eng::platform::AnalyticsParameters properties{};
        // Where the map was, to check that one map object went to several services.
        const eng::platform::AnalyticsParameters* propertiesAddress = nullptr;
    };

    FakePublisherSdk();
    ~FakePublisherSdk() override;
    FakePublisherSdk(const FakePublisherSdk&) = delete;
    FakePublisherSdk& operator=(const FakePublisherSdk&) = delete;

    // The start-up (and the remote-config loader with it) finishes at the first outside-callback point
    // at or after this game time of the engine.
    void FinishInitializationAt(eng::Engine& engine, double gameTime);

    bool RemoteConfigInitialized() const override { return initialized_; }
    void GameStarted(std::string_view level) override;
    void GameFinished(bool levelComplete, int score, std::string_view level,
                      const eng::platform::AnalyticsParameters& properties) override;
    // Hands abTest over as the current record.
    void InitializeABTest() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
    // Answers rewardedVideoWatched at the next outside-callback point, even when none was available.
    void ShowRewardedVideo(std::function<void(bool watched)> done) override;
    void IsPrivacyRegulationApplicable(std::function<void(bool applicable)> answer) override;
    void ShowPrivacySettings() override;
    void ShowConsentDebugger() override;

    // What InitializeABTest hands over.
    Sorrel::Configs::ABTestRemoteConfig abTest;
    bool rewardedVideoAvailable = true;
    bool rewardedVideoWatched = true;
    bool privacyRegulationApplicable = false;

    const std::vector<Call>& Calls() const { return calls_; }
    // The operations of Calls(), in order.
    std::vector<std::string> Operations() const;
    void Clear() { calls_.clear(); }

    // When set, each game call also appends "SDK GameStarted <level>" or "SDK GameFinished <level>" here,
    // so a test can order it against other services' calls.
    std::vector<std::string>* sharedJournal = nullptr;

  private:
    bool initialized_ = false;
    std::vector<Call> calls_;
};

}  // namespace testsupport
