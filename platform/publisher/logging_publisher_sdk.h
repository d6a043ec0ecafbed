#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object/object.h"
#include "platform/publisher/publisher_sdk.h"
#include "platform/publisher/simulated_ad_look.h"

namespace eng {
class Engine;
}

namespace eng::platform {

class SimulatedAdView;

// The desktop build has no publisher behind it: each operation becomes an info line,
// "[PublisherSdk] Game started: level 3",
// "[PublisherSdk] Game finished: level 3, complete True, score 0, {"Level_Number":3,...}",
// "[PublisherSdk] Show banner", "[PublisherSdk] Rewarded video: watched" (the yes/no queries, which the
// game may poll, are not logged). Its A/B record comes from the shipped asset, the data directory's
// override file and the run's overrides (ReadABTestRecord). Its start-up finishes a set while of game
// time after Start; one nobody started never finishes, and the game goes on after the loading
// controller's time-out, as it would with an SDK that cannot start.
//
// With showsAds (the window, where somebody plays) the ads are also shown, as SimulatedAdView, and a
// rewarded video comes to what the player does with it: the setting then only decides whether one is
// available.
class LoggingPublisherSdk final : public PublisherSdk {
  public:
    // Alternate: watched, skipped, watched, … — one run then shows both ends of every offer.
    enum class RewardedOutcome { Watched, Skipped, Unavailable, Alternate };

    struct Settings {
        // Game seconds from Start to the end of the start-up. A subscriber who comes after it is not told,
        // and the loading controller subscribes when "Main" loads (1 s in): later than that, and
        // before the controller's minimum wait is over, so the first level comes when it would with an
        // SDK that is quick to start.
        double initializationDelay = 1.5;
        // Headless there is nobody to watch; "watched" lets a bot skip levels through the failure screen.
        RewardedOutcome rewarded = RewardedOutcome::Watched;
        bool privacyRegulationApplicable = false;
        // Puts the ads on the screen for a player to answer; off, nothing shows and nothing waits.
        bool showsAds = false;
    };

    LoggingPublisherSdk() = default;
    explicit LoggingPublisherSdk(Settings settings) : settings_(settings) {}

    // A/B fields set for this run (the runner's --ab), applied last by every InitializeABTest.
    static void SetRunOverrides(std::vector<std::pair<std::string, std::string>> overrides);

    // What shown ads look like; set before the first is shown.
    void SetAdLook(SimulatedAdLook look) { look_ = std::move(look); }

    // Begins the start-up in this engine; it finishes initializationDelay seconds of game time later.
    void Start(eng::Engine& engine);

    bool RemoteConfigInitialized() const override { return initialized_; }
    void GameStarted(std::string_view level) override;
    void GameFinished(bool levelComplete, int score, std::string_view level,
                      const AnalyticsParameters& properties) override;
    void InitializeABTest() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::function<void(bool watched)> done) override;
    void IsPrivacyRegulationApplicable(std::function<void(bool applicable)> answer) override;
    void ShowPrivacySettings() override;
    void ShowConsentDebugger() override;

  private:
    // Made in the running world on first use, and again in a later world.
    SimulatedAdView& View();
    void ShowRewardedVideoOnScreen(std::function<void(bool watched)> done);

    Settings settings_;
    SimulatedAdLook look_;
    eng::Ref<SimulatedAdView> view_;
    bool initialized_ = false;
    int rewardedShown_ = 0;
};

}  // namespace eng::platform
