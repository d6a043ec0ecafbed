/*
 * Builds the simulated ads out of engine widgets and runs them by the clock. Create makes the
 * whole tree once; after that, showing or ending an ad only switches its objects active or
 * inactive. Showing a full-screen ad stamps shownAt_, and Refresh, run from OnFrame, works out the
 * buttons, countdown and progress bar from the real time passed since. Both full-screen ads share
 * that one stamp, so only one of them may show at a time. An ad ends in a button handler, which
 * hides it, releases the back key and, for a rewarded video, passes the outcome to the stored
 * callback.
 */
#include "platform/publisher/simulated_ad_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"
#include "platform/publisher/ad_widgets.h"

namespace eng::platform {

SimulatedAdView& SimulatedAdView::Create(const SimulatedAdLook& look) {
    using ad_widgets::FullScreen, ad_widgets::kFull, ad_widgets::Label, ad_widgets::Node,
        ad_widgets::PillButton, ad_widgets::Picture;
    SceneObject& root = CreateObject(std::string(kObjectName));
    World::Current().KeepAcrossSceneLoads(root);
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->matchWidthOrHeight = 0.5f;
    auto* rootNode = root.AddComponent<ui::RectNode>();
    rootNode->anchorMin = {0.0f, 0.0f};
    rootNode->anchorMax = {1.0f, 1.0f};
    rootNode->size = {0.0f, 0.0f};

    Parts parts;
    parts.banner = &Node("Banner", root,
                         {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight * 0.5f}, {0.0f, kBannerHeight}});
    Picture(*parts.banner, look.cardColor, nullptr);
    parts.banner->AddComponent<ui::Button>();
    Label(*parts.banner, "Test banner", kFull, 56.0f, look.text);
    parts.banner->SetActive(false);

    // FullScreen points card at the card of the ad it has just built. The second call below moves
    // it on to the rewarded video's card, so each ad's widgets must be added before the next
    // FullScreen call.
    SceneObject* card = nullptr;
    parts.interstitial = &FullScreen("Interstitial", root, "Advertisement", "Test interstitial", look, card);
    // Where the advert's picture would be.
    SceneObject& picture =
        Node("Picture", *card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -30.0f}, {760.0f, 300.0f}});
    Picture(picture, look.track, look.card).raycastTarget = false;
    // Its wording is fixed, so the object is kept just to be switched off. The rewarded countdown
    // below is kept as a Text because its wording changes.
    parts.interstitialCountdown =
        &Label(*card, "Close in a moment", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 215.0f}, {-80.0f, 100.0f}},
               56.0f, look.text)
             .GetObject();
    // Sits at the same height as the countdown label: Refresh swaps one for the other.
    parts.closeButton = &PillButton("CloseButton", *card, "Close", 215.0f, look.primary, look);

    parts.rewarded =
        &FullScreen("Rewarded", root, "Rewarded video", "Watch to the end for the reward", look, card);
    parts.rewardedCountdown =
        &Label(*card, "", {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 60.0f}, {-80.0f, 100.0f}}, 64.0f, look.text);
    SceneObject& track =
        Node("Progress", *card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -60.0f}, {700.0f, 48.0f}});
    Picture(track, look.track, look.pill).raycastTarget = false;
    // Both anchors start at the track's left edge and the size is zero, so the bar begins with no
    // width. Refresh widens it by moving anchorMax.x alone.
    SceneObject& fill = Node("Fill", track, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    Picture(fill, look.primary, look.pill).raycastTarget = false;
    parts.progress = fill.GetComponent<ui::RectNode>();
    parts.skipButton = &PillButton("SkipButton", *card, "Skip", 215.0f, look.secondary, look);
    parts.watchedButton = &PillButton("WatchedButton", *card, "Collect reward", 215.0f, look.primary, look);

    // Comes last because the constructor subscribes to the buttons of the finished parts.
    return *root.AddComponent<SimulatedAdView>(parts);
}

SimulatedAdView::SimulatedAdView(Parts parts) : parts_(parts) {
    // The subscriptions are stored in the view, since the handlers capture this and are needed as
    // long as the view is.
    const auto clicks = [this](SceneObject* object, auto handler) {
        subscriptions_.push_back(object->GetComponent<ui::Button>()->onClick.Subscribe(handler));
    };
    clicks(parts_.banner, [] { Log::Info("[PublisherSdk] Banner pressed"); });
    clicks(parts_.closeButton, [this] { CloseInterstitial(); });
    clicks(parts_.skipButton, [this] { FinishRewarded(false); });
    clicks(parts_.watchedButton, [this] { FinishRewarded(true); });
}

void SimulatedAdView::SetBannerShown(bool shown) {
    parts_.banner->SetActive(shown);
}

bool SimulatedAdView::BannerShown() const {
    return parts_.banner->ActiveSelf();
}

bool SimulatedAdView::FullScreenShown() const {
    return parts_.interstitial->ActiveSelf() || parts_.rewarded->ActiveSelf();
}

void SimulatedAdView::ShowInterstitial() {
    shownAt_ = Time::RealTimeSinceStartup();
    parts_.interstitialCountdown->SetActive(true);
    parts_.closeButton->SetActive(false);
    parts_.interstitial->SetActive(true);
    // HoldBackKey reads which ads are active, so it has to follow the SetActive call, here and
    // wherever an ad is shown or hidden.
    HoldBackKey();
}

void SimulatedAdView::ShowRewarded(std::function<void(bool watched)> finished) {
    finished_ = std::move(finished);
    shownAt_ = Time::RealTimeSinceStartup();
    // No countdown value is ever -1, so the next Refresh writes the text even if the last video
    // ended on the same number.
    countdownShown_ = -1;
    parts_.skipButton->SetActive(true);
    parts_.watchedButton->SetActive(false);
    parts_.rewarded->SetActive(true);
    HoldBackKey();
    // Without this, the bar and the text could still show the end of the previous video until the
    // next frame.
    Refresh();
}

// As on a phone, the back key belongs to a full-screen ad while it shows: the game never sees it.
void SimulatedAdView::HoldBackKey() const {
    if (Input::Exists()) Input::Current().HoldBackKey(FullScreenShown());
}

void SimulatedAdView::OnDestroy() {
    // Released outright rather than through HoldBackKey(), which would go on holding the key if
    // the view is destroyed while an ad is active.
    if (Input::Exists()) Input::Current().HoldBackKey(false);
}

void SimulatedAdView::OnFrame() {
    Refresh();
}

void SimulatedAdView::Refresh() {
    const double elapsed = Time::RealTimeSinceStartup() - shownAt_;
    if (parts_.interstitial->ActiveSelf() && elapsed >= kInterstitialCloseDelay) {
        parts_.interstitialCountdown->SetActive(false);
        parts_.closeButton->SetActive(true);
    }
    if (!parts_.rewarded->ActiveSelf()) return;
    // Clamped so that the bar stops at full and the countdown at 0 however late the frame comes.
    // With 1.5 s elapsed, left is 3.5, done is 0.3 and the text says 4 s.
    const double left = std::max(0.0, kRewardedLength - elapsed);
    const float done = static_cast<float>(1.0 - left / kRewardedLength);
    parts_.progress->anchorMax.x = done;
    // Rounded up, so 0 is reached only when the full length has passed and the reward never comes
    // early.
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds != countdownShown_) {
        countdownShown_ = seconds;
        parts_.rewardedCountdown->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s"
                                                      : "Reward earned");
    }
    // The check on the skip button makes the swap happen once per video.
    if (seconds == 0 && parts_.skipButton->ActiveSelf()) {
        parts_.skipButton->SetActive(false);
        parts_.watchedButton->SetActive(true);
    }
}

void SimulatedAdView::CloseInterstitial() {
    parts_.interstitial->SetActive(false);
    HoldBackKey();
    Log::Info("[PublisherSdk] Interstitial closed");
}

void SimulatedAdView::FinishRewarded(bool watched) {
    parts_.rewarded->SetActive(false);
    HoldBackKey();
    // The callback is taken out before it is called, so it can start another rewarded video
    // without its new callback being wiped afterwards, and no callback runs twice. The ad is
    // already hidden by then, so FullScreenShown() no longer counts it.
    if (auto finished = std::exchange(finished_, nullptr)) finished(watched);
}

}  // namespace eng::platform
