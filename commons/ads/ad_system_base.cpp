/*
 * Connects one service's provider to the listeners through a rekindler, and passes requests for
 * the three ad kinds to that rekindler.
 */
#include "commons/ads/ad_system_base.h"

#include "engine/core/errors.h"

namespace quellon::Commons::Advertisements {

void AdSystemBase::Initialize() {
    if (listeners_ == nullptr) {
        throw eng::ApplicationError("No event listeners set. Initialization callback might be lost.");
    }
    provider_ = &GetAdSystemProvider();
    // The rekindler keeps working with both objects, so it is stored before its own Initialize
    // runs: code called from there can already reach the ad kinds.
    rekindler_ = std::make_unique<AdSystemRekindler>(*provider_, *listeners_);
    rekindler_->Initialize();
}

MultipleAdEventListenerholder& AdSystemBase::Listeners() {
    if (listeners_ == nullptr) listeners_ = std::make_unique<MultipleAdEventListenerholder>();
    return *listeners_;
}

bool AdSystemBase::IsConnected() const {
    return provider_ != nullptr && provider_->IsConnected();
}

// The single check behind all three ad getters, so they fail in the same way before Initialize.
AdSystemRekindler& AdSystemBase::Rekindler() {
    if (rekindler_ == nullptr) throw eng::InvalidOperationError("The ad system is not initialised yet.");
    return *rekindler_;
}

IBannerProvider& AdSystemBase::Banner() {
    return Rekindler().Banner();
}

IInterstitialProvider& AdSystemBase::Interstitial() {
    return Rekindler().Interstitial();
}

IRewardedVideoProvider& AdSystemBase::RewardedVideo() {
    return Rekindler().RewardedVideo();
}

}  // namespace quellon::Commons::Advertisements
