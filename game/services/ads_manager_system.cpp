/*
 * Drops adverts until the service is initialised; a rewarded video is then either refused at once
 * or has its callback kept.
 */
#include "game/services/ads_manager_system.h"

#include <utility>

namespace quellon::ProjectInitializer {

void AdsManagerSystem::ShowInterstitialAd() {
    if (isInitialized) ++interstitialsShown;
}

void AdsManagerSystem::ShowRewardedVideo(std::function<void(bool)> onCompleteCallback) {
    if (!isInitialized) return;
    if (!rewardedVideoAvailable) {
        if (onCompleteCallback) onCompleteCallback(false);
        return;
    }
    // One slot only: a later request replaces the callback held here.
    pendingRewardedVideo = std::move(onCompleteCallback);
}

}  // namespace quellon::ProjectInitializer
