#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "platform/publisher/simulated_ad_look.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {
class RectNode;
class Text;
}  // namespace eng::ui

namespace eng::platform {

// The ads a player sees on the desktop: a banner strip along the bottom, a full-screen interstitial
// and a full-screen rewarded video, built from the engine's widgets on a canvas above every other one.
// A full-screen ad takes every press (nothing below it gets one, nor does the game's touch); the strip
// takes the presses on its area. Its delays are real seconds, so slow motion or a paused game does
// not stretch an ad. It answers the moment the player decides; whoever asked defers the answer.
class SimulatedAdView final : public Component {
  public:
    static constexpr int kSortOrder = 32767;
    // Reference units of the 1080 × 1920 canvas along its bottom that the game's panels keep free.
    static constexpr float kBannerHeight = 150.0f;
    static constexpr double kInterstitialCloseDelay = 2.0;
    static constexpr double kRewardedLength = 5.0;
    static constexpr std::string_view kObjectName = "[Simulated Ads]";

    struct Parts {
        SceneObject* banner = nullptr;
        SceneObject* interstitial = nullptr;
        SceneObject* interstitialCountdown = nullptr;
        SceneObject* closeButton = nullptr;
        SceneObject* rewarded = nullptr;
        ui::Text* rewardedCountdown = nullptr;
        ui::RectNode* progress = nullptr;
        SceneObject* skipButton = nullptr;
        SceneObject* watchedButton = nullptr;
    };

    // A new view on its own object, kept across scene loads, with every ad hidden.
    static SimulatedAdView& Create(const SimulatedAdLook& look);

    // Wires the parts' buttons.
    explicit SimulatedAdView(Parts parts);

    void SetBannerShown(bool shown);
    bool BannerShown() const;
    // An interstitial or a rewarded video covers the screen; only one does at a time.
    bool FullScreenShown() const;
    void ShowInterstitial();
    // finished gets true when the player collects the reward at the end, false on a skip.
    void ShowRewarded(std::function<void(bool watched)> finished);

    void OnFrame() override;
    void OnDestroy() override;

  private:
    // The countdown and the buttons the time shown allows.
    void Refresh();
    void CloseInterstitial();
    void FinishRewarded(bool watched);
    void HoldBackKey() const;

    Parts parts_;
    std::vector<Subscription> subscriptions_;
    double shownAt_ = 0.0;
    int countdownShown_ = -1;
    std::function<void(bool watched)> finished_;
};

}  // namespace eng::platform
