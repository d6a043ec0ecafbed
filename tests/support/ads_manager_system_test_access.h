#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "game/services/ads_manager_system.h"
#include "platform/publisher/publisher_sdk.h"

namespace quellon::ProjectInitializer {

// Scripts the ad facade as the publisher SDK would drive it: initialisation, whether a rewarded video is
// there (none until said), and how the one being shown ends. Begin (or the first call) installs a
// scripted SDK behind the facade; Reset takes it out again.
class AdsManagerSystemTestAccess {
  public:
    static void Begin() { Install(); }
    static void SetInitialized(AdsManagerSystem& ads, bool initialized) {
        Install();
        ads.isInitialized = initialized;
    }
    static void SetRewardedVideoAvailable(AdsManagerSystem& /*ads*/, bool available) {
        Install().rewardedVideoAvailable = available;
    }
    static int InterstitialsShown(const AdsManagerSystem& /*ads*/) { return Install().interstitialsShown; }
    static bool IsRewardedVideoShowing(const AdsManagerSystem& /*ads*/) {
        return static_cast<bool>(Install().pendingRewardedVideo);
    }
    // The video being shown ends; its callback is told whether it was watched to the end.
    static void EndRewardedVideo(AdsManagerSystem& /*ads*/, bool watched) {
        std::function<void(bool)> callback = std::exchange(Install().pendingRewardedVideo, nullptr);
        if (callback) callback(watched);
    }
    static void Reset() {
        eng::platform::PublisherSdk::Install(nullptr);
        ScriptedSdk& sdk = Sdk();
        sdk.rewardedVideoAvailable = false;
        sdk.interstitialsShown = 0;
        sdk.pendingRewardedVideo = nullptr;
    }

  private:
    // Keeps the video being shown until the test ends it.
    class ScriptedSdk final : public eng::platform::PublisherSdk {
      public:
        bool RemoteConfigInitialized() const override { return true; }
        void GameStarted(std::string_view) override {}
        void GameFinished(bool, int, std::string_view, const eng::platform::AnalyticsParameters&) override {}
        void InitializeABTest() override {}
        void ShowBanner() override {}
        void HideBanner() override {}
        void ShowInterstitial() override { ++interstitialsShown; }
        bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
        void ShowRewardedVideo(std::function<void(bool)> done) override {
            pendingRewardedVideo = std::move(done);
        }
        void IsPrivacyRegulationApplicable(std::function<void(bool)>) override {}
        void ShowPrivacySettings() override {}
        void ShowConsentDebugger() override {}

        bool rewardedVideoAvailable = false;
        int interstitialsShown = 0;
        std::function<void(bool)> pendingRewardedVideo;
    };

    static ScriptedSdk& Sdk() {
        static ScriptedSdk sdk;
        return sdk;
    }
    static ScriptedSdk& Install() {
        if (&eng::platform::PublisherSdk::Instance() != &Sdk()) eng::platform::PublisherSdk::Install(&Sdk());
        return Sdk();
    }
};

}  // namespace quellon::ProjectInitializer
