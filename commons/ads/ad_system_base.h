#pragma once

#include <memory>

#include "commons/ads/ad_providers.h"
#include "commons/ads/ad_system_provider_base.h"
#include "commons/ads/ad_system_rekindler.h"
#include "commons/ads/multiple_ad_event_listener_holder.h"

namespace quellon::Commons::Advertisements {

// The ads of one service as the rest of the code asks for them. Add the listeners first, then
// Initialize: from then on every ad request and every provider event goes through the rekindler.
class AdSystemBase {
  public:
    AdSystemBase() = default;
    AdSystemBase(const AdSystemBase&) = delete;
    AdSystemBase& operator=(const AdSystemBase&) = delete;
    virtual ~AdSystemBase() = default;

    // Throws ApplicationError when Listeners was never read: the initialisation result would be lost.
    void Initialize();

    // Created on the first read.
    MultipleAdEventListenerholder& Listeners();
    // False before Initialize.
    bool IsConnected() const;

    // Throw InvalidOperationError before Initialize: there is nothing to ask yet.
    IBannerProvider& Banner();
    IInterstitialProvider& Interstitial();
    IRewardedVideoProvider& RewardedVideo();

  protected:
    virtual Common::AdSystemProviderBase& GetAdSystemProvider() = 0;

  private:
    AdSystemRekindler& Rekindler();

    std::unique_ptr<MultipleAdEventListenerholder> listeners_;
    Common::AdSystemProviderBase* provider_ = nullptr;
    std::unique_ptr<AdSystemRekindler> rekindler_;
};

}  // namespace quellon::Commons::Advertisements
