/*
 * Defines the callbacks through which ad events leave a provider. AdSystemProviderBase holds one
 * listener at a time and forwards the events of its ad kinds to it.
 */
#pragma once

#include <string>

#include "commons/ads/ad_types.h"

namespace quellon::Commons::Advertisements {

// Everything an ad provider reports, whichever service is behind it.
class IAdSystemListener {
  public:
    virtual ~IAdSystemListener() = default;

    virtual void OnRewardEvent(const std::string& rewardName, float amount) = 0;
    virtual void OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) = 0;
    virtual void OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) = 0;
    virtual void OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) = 0;
    virtual void OnInterstitialBufferEvent(InterstitialBufferEvents event) = 0;
    virtual void OnInterstitialInteractionEvent(InterstitialInteractionEvents event) = 0;
    virtual void OnBannerBufferEvent(BannerBufferEvents event) = 0;
    virtual void OnBannerInteractionEvent(BannerInteractionEvents event) = 0;
    // This and the state update below have no forwarding method in AdSystemProviderBase; a derived
    // provider can reach them through Listener().
    virtual void OnSystemInitializationResult(SdkInitializationResult result) = 0;
    // True while a full-screen ad holds the player.
    virtual void OnSystemStateUpdate(bool isBusy) = 0;
};

}  // namespace quellon::Commons::Advertisements
