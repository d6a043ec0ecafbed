#pragma once

#include <memory>
#include <string>

#include "commons/ads/ad_providers.h"
#include "commons/ads/ad_system_listener.h"
#include "commons/ads/ad_system_provider_base.h"
#include "commons/timer/timeout_handler.h"

namespace quellon::Commons::Advertisements {

// Keeps the provider's ads loaded: every request and show is watched by a time-out, failures and
// closes load again, and a provider found disconnected is restarted. Sits between the provider and
// the listener; everything the provider reports reaches the listener after the rekindler's own step,
// except the busy state, which the rekindler reports itself.
class AdSystemRekindler final : public IAdSystemListener {
  public:
    static constexpr float kLoadTimeout = 10.0f;
    static constexpr float kPlayTimeout = 15.0f;
    static constexpr float kSystemInitializationTimeout = 20.0f;
    static constexpr float kReloadDelay = 5.0f;

    // Neither is owned; both outlive the rekindler.
    AdSystemRekindler(Common::AdSystemProviderBase& adSystem, IAdSystemListener& listener);
    AdSystemRekindler(const AdSystemRekindler&) = delete;
    AdSystemRekindler& operator=(const AdSystemRekindler&) = delete;

    // Arms the initialisation time-out and starts the provider.
    void Initialize();

    // Two interfaces cannot share one IsAvailable or Show, so each ad kind is asked through its face.
    IBannerProvider& Banner() { return bannerFace_; }
    IInterstitialProvider& Interstitial() { return interstitialFace_; }
    IRewardedVideoProvider& RewardedVideo() { return rewardedFace_; }

    void OnRewardEvent(const std::string& rewardName, float amount) override;
    void OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) override;
    void OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) override;
    void OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) override;
    void OnInterstitialBufferEvent(InterstitialBufferEvents event) override;
    void OnInterstitialInteractionEvent(InterstitialInteractionEvents event) override;
    void OnBannerBufferEvent(BannerBufferEvents event) override;
    void OnBannerInteractionEvent(BannerInteractionEvents event) override;
    void OnSystemInitializationResult(SdkInitializationResult result) override;
    // Swallowed: the rekindler decides when the system is busy.
    void OnSystemStateUpdate(bool isBusy) override;

  private:
    class BannerFace final : public IBannerProvider {
      public:
        explicit BannerFace(AdSystemRekindler& owner) : owner_(owner) {}
        void LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) override;
        void HideBanner() override;
        bool IsAvailable() const override;
        bool IsShown() const override;

      private:
        AdSystemRekindler& owner_;
    };
    class InterstitialFace final : public IInterstitialProvider {
      public:
        explicit InterstitialFace(AdSystemRekindler& owner) : owner_(owner) {}
        void Request() override;
        void Show() override;
        bool IsAvailable() const override;

      private:
        AdSystemRekindler& owner_;
    };
    class RewardedFace final : public IRewardedVideoProvider {
      public:
        explicit RewardedFace(AdSystemRekindler& owner) : owner_(owner) {}
        void Show() override;
        void Load() override;
        bool IsAvailable() const override;

      private:
        AdSystemRekindler& owner_;
    };

    void ReloadRewarded();
    void ReloadInterstitial();
    void ReloadBanner();
    void RestartSystem();
    void OnTimeout(const std::string& cue);
    // At most one pending per ad kind: a second request while one waits changes nothing.
    void ReloadLater(std::string& pendingTimerID, void (AdSystemRekindler::*reload)());

    Common::AdSystemProviderBase& adSystem_;
    IAdSystemListener& listener_;
    using TimeoutHandler = Utility::Timer::Timeout::TimeoutHandler;
    TimeoutHandler rewardedLoadTimeout_;
    TimeoutHandler rewardedPlayTimeout_;
    TimeoutHandler interstitialLoadTimeout_;
    TimeoutHandler interstitialPlayTimeout_;
    TimeoutHandler bannerLoadTimeout_;
    TimeoutHandler systemInitializationTimeout_;
    BannerPositionType location_ = BannerPositionType::BottomCenter;
    MaxAdSize maxAdSize_ = MaxAdSize::Width320Height50;
    std::string rewardedReloadDelayExpectedTimerID_;
    std::string interstitialReloadDelayExpectedTimerID_;
    BannerFace bannerFace_{*this};
    InterstitialFace interstitialFace_{*this};
    RewardedFace rewardedFace_{*this};
    // Owns the delayed reloads' callbacks: once the rekindler is gone they stay silent.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace quellon::Commons::Advertisements
