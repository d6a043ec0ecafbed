#pragma once

#include <string>
#include <vector>

#include "commons/ads/ad_system_listener.h"

namespace quellon::Commons::Advertisements::Fakes {

using Log = std::vector<std::string>;

// Writes every event it hears into a log shared with the fake provider, so one sequence shows what
// was asked of the provider and what the listeners were told, in order.
class RecordingListener : public IAdSystemListener {
  public:
    RecordingListener(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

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
    void Write(const std::string& what) { log_.push_back(name_ + " " + what); }

    Log& log_;
    std::string name_;
};

}  // namespace quellon::Commons::Advertisements::Fakes
