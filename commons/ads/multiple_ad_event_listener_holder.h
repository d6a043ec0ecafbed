#pragma once

#include <string>
#include <vector>

#include "commons/ads/ad_system_listener.h"

namespace quellon::Commons::Advertisements {

// Hands every event to each listener, the last added first. Listeners are not owned.
class MultipleAdEventListenerholder final : public IAdSystemListener {
  public:
    // A listener already held is not added again.
    void Add(IAdSystemListener& listener);
    // Throws ApplicationError for a listener never added.
    void Remove(IAdSystemListener& listener);

    void OnRewardEvent(const std::string& rewardName, float amount) override;
    void OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) override;
    void OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) override;
    void OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) override;
    void OnInterstitialBufferEvent(InterstitialBufferEvents event) override;
    void OnInterstitialInteractionEvent(InterstitialInteractionEvents event) override;
    void OnBannerBufferEvent(BannerBufferEvents event) override;
    void OnBannerInteractionEvent(BannerInteractionEvents event) override;
    void OnSystemInitializationResult(SdkInitializationResult result) override;
    void OnSystemStateUpdate(bool isBusy) override;

  private:
    template <class Call>
    void ForEach(const Call& call) const;

    std::vector<IAdSystemListener*> listeners_;
};

}  // namespace quellon::Commons::Advertisements
