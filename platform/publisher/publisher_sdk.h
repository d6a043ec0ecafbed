#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "platform/analytics/analytics_parameters.h"

namespace eng::platform {

// The publisher's SDK as the game calls it. The game reaches the one in use through Instance(); tests
// install a fake. Every answer the SDK gives later (the end of its start-up, a rewarded video's outcome,
// the privacy question) arrives at the frame's outside-callback point, never inside the call that asked.
class PublisherSdk {
  public:
    // The installed SDK, or the logging stand-in when none is.
    static PublisherSdk& Instance();
    // Not owned; nullptr restores the logging stand-in.
    static void Install(PublisherSdk* sdk);

    virtual ~PublisherSdk() = default;

    // Raised once, when the SDK's start-up has finished. A handler subscribed after that is not told:
    // whoever needs it subscribes at start-up (the ads facade, the loading controller).
    [[nodiscard]] eng::Subscription SubscribeInitializationFinished(std::function<void()> handler,
                                                                    eng::WeakObject owner);
    [[nodiscard]] eng::Subscription SubscribeInitializationFinished(std::function<void()> handler,
                                                                    std::weak_ptr<const void> owner);
    // True once the SDK's remote-config loader has its values (with the start-up, here).
    virtual bool RemoteConfigInitialized() const = 0;

    // The loading controller of the game's first scene, through which the start panel reads the
    // loading progress. A handle, so the SDK never keeps a controller that is gone.
    void SetLoadingController(eng::WeakObject controller) { loadingController_ = controller; }
    const eng::WeakObject& LoadingController() const { return loadingController_; }

    // level is the level number as players see it, in decimal ("1" for the first level).
    virtual void GameStarted(std::string_view level) = 0;
    virtual void GameFinished(bool levelComplete, int score, std::string_view level,
                              const AnalyticsParameters& properties) = 0;
    // Fetches the A/B test record into Sorrel::Configs::ABTestRemoteConfig::Current().
    virtual void InitializeABTest() = 0;

    // No placement and no display callback; the SDK decides whether an interstitial actually shows.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // done gets true once the video was watched to its reward, false otherwise; exactly once.
    virtual void ShowRewardedVideo(std::function<void(bool watched)> done) = 0;

    // Consent, for the settings menu.
    virtual void IsPrivacyRegulationApplicable(std::function<void(bool applicable)> answer) = 0;
    virtual void ShowPrivacySettings() = 0;
    virtual void ShowConsentDebugger() = 0;

  protected:
    // Call at an outside-callback point.
    void RaiseInitializationFinished() { initializationFinished_.Raise(); }

  private:
    eng::Event<> initializationFinished_;
    eng::WeakObject loadingController_;
};

}  // namespace eng::platform
