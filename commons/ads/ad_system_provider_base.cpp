/*
 * Carries events from a service's ad kinds to the current listener. WireKinds points each kind's
 * callbacks at the Set...Event methods, and these pass the event on if a listener is set.
 * Initialize sets the listener and Release clears it, while the ad kinds stay in place.
 */
#include "commons/ads/ad_system_provider_base.h"

#include <utility>

#include "engine/core/errors.h"

namespace quellon::Commons::Advertisements::Common {

AdSystemProviderBase::AdUnits::AdUnits(std::string rewardedAdUnit, std::string interstitialAdUnit,
                                       std::string bannerAdUnit)
    : rewardedAdUnit_(std::move(rewardedAdUnit)),
      interstitialAdUnit_(std::move(interstitialAdUnit)),
      bannerAdUnit_(std::move(bannerAdUnit)) {
    // The check reads the members because the parameters have already been moved from.
    if (!HasRewardedVideo() && !HasInterstitial() && !HasBanner()) {
        throw eng::ApplicationError("You must provide at least one adUnitID for system to work properly.");
    }
}

// With an empty rewarded id and both others set, this returns the interstitial one. The
// constructor refuses three empty ids, so reaching the last line means the banner id is set.
const std::string& AdSystemProviderBase::AdUnits::UnitID() const {
    if (HasRewardedVideo()) return rewardedAdUnit_;
    if (HasInterstitial()) return interstitialAdUnit_;
    return bannerAdUnit_;
}

void AdSystemProviderBase::Initialize(IAdSystemListener& listener) {
    // The flag is set after Setup returns, so a Setup that throws is tried again on the next call.
    // On the first call the listener is stored only afterwards, so events raised through the
    // Set...Event methods during Setup are dropped.
    if (!hasSetup_) {
        Setup();
        hasSetup_ = true;
    }
    listener_ = &listener;
}

void AdSystemProviderBase::Release() {
    // Later events are dropped, but the setup is kept: another Initialize only has to store a
    // listener.
    listener_ = nullptr;
}

// Call this from Setup once all three kinds exist, since each pointer is dereferenced here. The
// lambdas capture this and look up the listener when an event arrives, so a change of listener
// needs no new wiring.
void AdSystemProviderBase::WireKinds() {
    banner->onBannerInteractionCallback = [this](BannerInteractionEvents e) { SetBannerInteractionEvent(e); };
    banner->onBannerBufferEvent = [this](BannerBufferEvents e) { SetBannerBufferEvent(e); };
    interstitial->onInterstitialInteractionCallback = [this](InterstitialInteractionEvents e) {
        SetInterstitialInteractionEvent(e);
    };
    interstitial->onInterstitialBufferEvent = [this](InterstitialBufferEvents e) {
        SetInterstitialBufferEvent(e);
    };
    rewarded->onRewardedVideoDisplayCallback = [this](RewardedVideoDisplayEvents e) {
        SetRewardedVideoDisplayEvent(e);
    };
    rewarded->onRewardedVideoInteractionCallback = [this](RewardedVideoInteractionEvents e) {
        SetRewardedVideoInteractionEvent(e);
    };
    rewarded->onRewardedVideoBufferEventCallback = [this](RewardedVideoBufferEvents e) {
        SetRewardedVideoBufferEvent(e);
    };
    rewarded->onRewardAcquiredCallback = [this](const std::string& name, float amount) {
        SetRewardEvent(name, amount);
    };
}

void AdSystemProviderBase::SetRewardEvent(const std::string& rewardName, float amount) {
    // The listener is missing before Initialize and after Release. An event arriving then, even a
    // reward, is discarded and not queued; the methods below follow the same rule.
    if (listener_ != nullptr) listener_->OnRewardEvent(rewardName, amount);
}

void AdSystemProviderBase::SetRewardedVideoBufferEvent(RewardedVideoBufferEvents event) {
    if (listener_ != nullptr) listener_->OnRewardedVideoBufferEvent(event);
}

void AdSystemProviderBase::SetRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) {
    if (listener_ != nullptr) listener_->OnRewardedVideoInteractionEvent(event);
}

void AdSystemProviderBase::SetRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) {
    if (listener_ != nullptr) listener_->OnRewardedVideoDisplayEvent(event);
}

void AdSystemProviderBase::SetInterstitialBufferEvent(InterstitialBufferEvents event) {
    if (listener_ != nullptr) listener_->OnInterstitialBufferEvent(event);
}

void AdSystemProviderBase::SetInterstitialInteractionEvent(InterstitialInteractionEvents event) {
    if (listener_ != nullptr) listener_->OnInterstitialInteractionEvent(event);
}

void AdSystemProviderBase::SetBannerBufferEvent(BannerBufferEvents event) {
    if (listener_ != nullptr) listener_->OnBannerBufferEvent(event);
}

void AdSystemProviderBase::SetBannerInteractionEvent(BannerInteractionEvents event) {
    if (listener_ != nullptr) listener_->OnBannerInteractionEvent(event);
}

}  // namespace quellon::Commons::Advertisements::Common
