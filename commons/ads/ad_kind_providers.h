#pragma once

#include <functional>
#include <string>

#include "commons/ads/ad_providers.h"
#include "commons/ads/ad_types.h"

namespace quellon::Commons::Advertisements::Common {

// The bases of one service's three ad kinds. The system provider wires the callbacks to its
// Set...Event operations; a kind reports only through them.
class BannerProviderBase : public IBannerProvider {
  public:
    std::function<void(BannerInteractionEvents)> onBannerInteractionCallback;
    std::function<void(BannerBufferEvents)> onBannerBufferEvent;

    bool IsShown() const override { return isShown_; }

  protected:
    bool isShown_ = false;
};

class InterstitialProviderBase : public IInterstitialProvider {
  public:
    std::function<void(InterstitialInteractionEvents)> onInterstitialInteractionCallback;
    std::function<void(InterstitialBufferEvents)> onInterstitialBufferEvent;
};

class RewardedVideoProvider : public IRewardedVideoProvider {
  public:
    std::function<void(RewardedVideoDisplayEvents)> onRewardedVideoDisplayCallback;
    std::function<void(RewardedVideoInteractionEvents)> onRewardedVideoInteractionCallback;
    std::function<void(RewardedVideoBufferEvents)> onRewardedVideoBufferEventCallback;
    std::function<void(const std::string& name, float amount)> onRewardAcquiredCallback;
};

}  // namespace quellon::Commons::Advertisements::Common
