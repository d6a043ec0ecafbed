#pragma once

#include <functional>
#include <memory>

#include "engine/events/event.h"
#include "engine/events/subscription.h"

namespace eng {
class EventLog;
}

namespace quellon::ProjectInitializer {

// The game's ads facade over the publisher SDK: the game decides only where a banner, an interstitial
// or a rewarded video is asked for, and what follows a rewarded video. Nothing but the rewarded-video
// question goes to the SDK before its start-up has finished.
class AdsManagerSystem {
  public:
    // What the facade asked of the SDK and what came back, for the event log.
    static inline eng::Event<> OnSdkInitialized;
    static inline eng::Event<> OnBannerShown;
    static inline eng::Event<> OnBannerHidden;
    static inline eng::Event<> OnInterstitialRequested;
    static inline eng::Event<bool> OnRewardedVideoRequested;  // available
    static inline eng::Event<bool> OnRewardedVideoFinished;   // watched to its reward
    static void RegisterEvents(eng::EventLog& log);

    // Subscribes to the SDK's start-up, which must not have finished yet to be heard.
    static std::unique_ptr<AdsManagerSystem> Create();

    AdsManagerSystem(const AdsManagerSystem&) = delete;
    AdsManagerSystem& operator=(const AdsManagerSystem&) = delete;

    // Once per run: nothing hides the banner again.
    void ShowBannerAd();
    void HideBannerAd();
    // The SDK decides whether one actually shows.
    void ShowInterstitialAd();
    // Before the SDK's start-up has finished: nothing, and onComplete is never called. No video
    // available: onComplete(false) at once. Otherwise the SDK shows one and calls onComplete later with
    // whether it was watched to its reward.
    void ShowRewardedVideo(std::function<void(bool hasFinished)> onComplete);
    bool IsRewardedVideoAvailable() const;

    bool isInitialized = false;
    bool isBannerAdActive = false;

  private:
    AdsManagerSystem() = default;
    void Initialize();
    void OnSdkFinishedInitializing();

    // Owns the SDK subscription's callback: the facade may go before the SDK.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    eng::Subscription sdkInitialized_;
};

}  // namespace quellon::ProjectInitializer
