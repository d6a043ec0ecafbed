#include "game/services/ads_manager_system.h"

#include "engine/events/event_log.h"
#include "platform/publisher/publisher_sdk.h"

namespace quellon::ProjectInitializer {

using eng::platform::PublisherSdk;

void AdsManagerSystem::RegisterEvents(eng::EventLog& log) {
    log.Register("AdsManagerSystem.OnSdkInitialized", OnSdkInitialized);
    log.Register("AdsManagerSystem.OnBannerShown", OnBannerShown);
    log.Register("AdsManagerSystem.OnBannerHidden", OnBannerHidden);
    log.Register("AdsManagerSystem.OnInterstitialRequested", OnInterstitialRequested);
    log.Register("AdsManagerSystem.OnRewardedVideoRequested", OnRewardedVideoRequested, "available");
    log.Register("AdsManagerSystem.OnRewardedVideoFinished", OnRewardedVideoFinished, "watched");
}

std::unique_ptr<AdsManagerSystem> AdsManagerSystem::Create() {
    std::unique_ptr<AdsManagerSystem> system(new AdsManagerSystem());
    system->Initialize();
    return system;
}

void AdsManagerSystem::Initialize() {
    sdkInitialized_ = PublisherSdk::Instance().SubscribeInitializationFinished(
        [this] { OnSdkFinishedInitializing(); }, lifetime_);
}

void AdsManagerSystem::OnSdkFinishedInitializing() {
    isInitialized = true;
    OnSdkInitialized.Raise();
}

void AdsManagerSystem::ShowBannerAd() {
    if (!isInitialized || isBannerAdActive) return;
    PublisherSdk::Instance().ShowBanner();
    isBannerAdActive = true;
    OnBannerShown.Raise();
}

void AdsManagerSystem::HideBannerAd() {
    if (!isInitialized || !isBannerAdActive) return;
    PublisherSdk::Instance().HideBanner();
    isBannerAdActive = false;
    OnBannerHidden.Raise();
}

void AdsManagerSystem::ShowInterstitialAd() {
    if (!isInitialized) return;
    PublisherSdk::Instance().ShowInterstitial();
    OnInterstitialRequested.Raise();
}

void AdsManagerSystem::ShowRewardedVideo(std::function<void(bool hasFinished)> onComplete) {
    if (!isInitialized) return;
    const bool available = IsRewardedVideoAvailable();
    OnRewardedVideoRequested.Raise(available);
    if (!available) {
        OnRewardedVideoFinished.Raise(false);
        if (onComplete) onComplete(false);
        return;
    }
    PublisherSdk::Instance().ShowRewardedVideo([onComplete = std::move(onComplete)](bool watched) {
        OnRewardedVideoFinished.Raise(watched);
        if (onComplete) onComplete(watched);
    });
}

bool AdsManagerSystem::IsRewardedVideoAvailable() const {
    return PublisherSdk::Instance().IsRewardedVideoAvailable();
}

}  // namespace quellon::ProjectInitializer
