#pragma once

#include <functional>
#include <utility>

#include "game/services/ads_manager_system.h"

namespace quellon::ProjectInitializer {

// Scripts the ad facade as the publisher SDK would drive it: initialisation, whether a rewarded video is
// there, and how the one being shown ends.
class AdsManagerSystemTestAccess {
  public:
    static void SetInitialized(AdsManagerSystem& ads, bool initialized) { ads.isInitialized = initialized; }
    static void SetRewardedVideoAvailable(AdsManagerSystem& ads, bool available) {
        ads.rewardedVideoAvailable = available;
    }
    static int InterstitialsShown(const AdsManagerSystem& ads) { return ads.interstitialsShown; }
    static bool IsRewardedVideoShowing(const AdsManagerSystem& ads) {
        return static_cast<bool>(ads.pendingRewardedVideo);
    }
    // The video being shown ends; its callback is told whether it was watched to the end.
    static void EndRewardedVideo(AdsManagerSystem& ads, bool watched) {
        std::function<void(bool)> callback = std::exchange(ads.pendingRewardedVideo, nullptr);
        if (callback) callback(watched);
    }
};

}  // namespace quellon::ProjectInitializer
