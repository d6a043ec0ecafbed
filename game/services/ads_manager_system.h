#pragma once

#include <functional>
#include <memory>

namespace quellon::ProjectInitializer {

// The ad facade the panels place their adverts through. A stand-in until the publisher SDK's ads are
// wired: it never becomes initialised by itself, so the game shows no adverts and a rewarded video
// never calls back.
class AdsManagerSystem {
  public:
    static std::unique_ptr<AdsManagerSystem> Create() { return std::make_unique<AdsManagerSystem>(); }

    bool IsInitialized() const { return isInitialized; }
    // Nothing before initialisation.
    void ShowInterstitialAd();
    // Before initialisation nothing happens and the callback is never called; with no video available
    // it is called with false at once; otherwise once the video ends, with whether it was watched.
    void ShowRewardedVideo(std::function<void(bool)> onCompleteCallback);
    bool IsRewardedVideoAvailable() const { return rewardedVideoAvailable; }

  private:
    friend class AdsManagerSystemTestAccess;

    bool isInitialized = false;
    bool rewardedVideoAvailable = false;
    int interstitialsShown = 0;
    std::function<void(bool)> pendingRewardedVideo;
};

}  // namespace quellon::ProjectInitializer
