#pragma once

#include <memory>
#include <string>

#include "commons/ads/ad_kind_providers.h"
#include "commons/ads/ad_system_listener.h"

namespace quellon::Commons::Advertisements::Common {

// One ad service behind the framework: its three ad kinds, its unit ids, and the listener it reports
// to (the rekindler once the system runs).
class AdSystemProviderBase {
  public:
    class AdUnits {
      public:
        // Throws ApplicationError when all three are empty.
        AdUnits(std::string rewardedAdUnit, std::string interstitialAdUnit, std::string bannerAdUnit);

        bool HasBanner() const { return !bannerAdUnit_.empty(); }
        bool HasInterstitial() const { return !interstitialAdUnit_.empty(); }
        bool HasRewardedVideo() const { return !rewardedAdUnit_.empty(); }
        // The first set of rewarded, interstitial, banner.
        const std::string& UnitID() const;

        const std::string& RewardedAdUnit() const { return rewardedAdUnit_; }
        const std::string& InterstitialAdUnit() const { return interstitialAdUnit_; }
        const std::string& BannerAdUnit() const { return bannerAdUnit_; }

      private:
        std::string rewardedAdUnit_;
        std::string interstitialAdUnit_;
        std::string bannerAdUnit_;
    };

    explicit AdSystemProviderBase(AdUnits adUnitIDs) : adUnitIDs_(std::move(adUnitIDs)) {}
    AdSystemProviderBase(const AdSystemProviderBase&) = delete;
    AdSystemProviderBase& operator=(const AdSystemProviderBase&) = delete;
    virtual ~AdSystemProviderBase() = default;

    // Sets the service up on the first call only, then reports to listener (not owned).
    virtual void Initialize(IAdSystemListener& listener);
    virtual void Release();
    virtual bool IsConnected() const { return isConnected_; }
    virtual void SetIsConnected(bool connected) { isConnected_ = connected; }

    // Passed to the listener when there is one.
    void SetRewardEvent(const std::string& rewardName, float amount);
    void SetRewardedVideoBufferEvent(RewardedVideoBufferEvents event);
    void SetRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event);
    void SetRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event);
    void SetInterstitialBufferEvent(InterstitialBufferEvents event);
    void SetInterstitialInteractionEvent(InterstitialInteractionEvents event);
    void SetBannerBufferEvent(BannerBufferEvents event);
    void SetBannerInteractionEvent(BannerInteractionEvents event);

    BannerProviderBase& Banner() const { return *banner; }
    InterstitialProviderBase& Interstitial() const { return *interstitial; }
    RewardedVideoProvider& Rewarded() const { return *rewarded; }
    const AdUnits& AdUnitIDs() const { return adUnitIDs_; }
    bool HasSetup() const { return hasSetup_; }

  protected:
    // Creates the three ad kinds (wired with WireKinds) and whatever the service needs.
    virtual void Setup() = 0;
    // Points the kinds' callbacks at the Set...Event operations.
    void WireKinds();
    IAdSystemListener* Listener() const { return listener_; }

    std::unique_ptr<BannerProviderBase> banner;
    std::unique_ptr<InterstitialProviderBase> interstitial;
    std::unique_ptr<RewardedVideoProvider> rewarded;

  private:
    AdUnits adUnitIDs_;
    IAdSystemListener* listener_ = nullptr;
    bool hasSetup_ = false;
    bool isConnected_ = false;
};

}  // namespace quellon::Commons::Advertisements::Common
