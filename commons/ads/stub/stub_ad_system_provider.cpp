/*
 * Imitates an ad service with timers and on-screen panels. Each request goes through After, and
 * when the delay ends the matching inner class updates its state, fires the callback that the base
 * class wired up and, for a show, opens a panel in the view. A button press returns through
 * OnViewButton to Finish, which ends the ad. Setup must have built the inner classes before a
 * press can be handled. The shared lifetime_ token keeps late timers and presses from reaching a
 * destroyed provider.
 */
#include "commons/ads/stub/stub_ad_system_provider.h"

#include <utility>

#include "commons/timer/timer_utility.h"
#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace quellon::Commons::Advertisements::EditorStub {

using ButtonTypes = StubAdSystemView::ButtonTypes;
using PanelType = StubAdSystemView::PanelType;

class StubAdSystemProvider::StubBanner final : public Common::BannerProviderBase {
  public:
    explicit StubBanner(StubAdSystemProvider& owner) : owner_(owner) {}

    void LoadAndShowBanner(BannerPositionType, MaxAdSize) override {
        owner_.After(kBannerLoadDelay, [this] {
            // The state changes before the event, so a listener that asks IsAvailable from the
            // callback already gets true.
            available_ = true;
            isShown_ = true;
            if (onBannerBufferEvent) onBannerBufferEvent(BannerBufferEvents::Loaded);
            owner_.View().Show(PanelType::Banner);
        });
    }
    void HideBanner() override {
        // Hiding leaves available_ as it is: the banner stays loaded.
        isShown_ = false;
        owner_.View().HideBanner();
    }
    bool IsAvailable() const override { return available_; }

  private:
    StubAdSystemProvider& owner_;
    bool available_ = false;
};

class StubAdSystemProvider::StubInterstitial final : public Common::InterstitialProviderBase {
  public:
    explicit StubInterstitial(StubAdSystemProvider& owner) : owner_(owner) {}

    void Request() override {
        owner_.After(kLoadDelay, [this] {
            available_ = true;
            if (onInterstitialBufferEvent) onInterstitialBufferEvent(InterstitialBufferEvents::Loaded);
        });
    }
    void Show() override {
        // Shown is reported and the panel opened after 0.5 s, well inside the rekindler's 15 s
        // play time-out.
        owner_.After(kShowDelay, [this] {
            if (onInterstitialInteractionCallback)
                onInterstitialInteractionCallback(InterstitialInteractionEvents::Shown);
            owner_.View().Show(PanelType::Interstitial);
        });
    }
    bool IsAvailable() const override { return available_; }

    // Both interstitial buttons end here, so Watched and Skipped look the same to the listener.
    void Finish() {
        // Cleared before Dismissed is reported, because the rekindler answers that event with a
        // new Request. The ad then becomes available again 2 s later.
        available_ = false;
        if (onInterstitialInteractionCallback)
            onInterstitialInteractionCallback(InterstitialInteractionEvents::Dismissed);
    }

  private:
    StubAdSystemProvider& owner_;
    bool available_ = false;
};

class StubAdSystemProvider::StubRewarded final : public Common::RewardedVideoProvider {
  public:
    explicit StubRewarded(StubAdSystemProvider& owner) : owner_(owner) {}

    void Load() override {
        owner_.After(kLoadDelay, [this] {
            available_ = true;
            if (onRewardedVideoBufferEventCallback)
                onRewardedVideoBufferEventCallback(RewardedVideoBufferEvents::Loaded);
        });
    }
    void Show() override {
        owner_.After(kShowDelay, [this] {
            if (onRewardedVideoDisplayCallback)
                onRewardedVideoDisplayCallback(RewardedVideoDisplayEvents::Shown);
            available_ = false;
            owner_.View().Show(PanelType::Rewarded);
        });
    }
    bool IsAvailable() const override { return available_; }

    // The button decides the ending: Watched gives the reward of 5.1 and then Closed, Skipped
    // gives Closed alone, and Timeout gives Failed with no reward. The reward comes before Closed,
    // so a listener knows of it by the time the video ends.
    void Finish(ButtonTypes button) {
        available_ = false;
        if (button == ButtonTypes::Watched && onRewardAcquiredCallback)
            onRewardAcquiredCallback(kRewardName, kRewardAmount);
        if (onRewardedVideoDisplayCallback) {
            onRewardedVideoDisplayCallback(button == ButtonTypes::Timeout
                                               ? RewardedVideoDisplayEvents::Failed
                                               : RewardedVideoDisplayEvents::Closed);
        }
    }

  private:
    StubAdSystemProvider& owner_;
    bool available_ = false;
};

StubAdSystemProvider::StubAdSystemProvider() : AdSystemProviderBase(AdUnits("TestAdUnit", "", "")) {}

StubAdSystemProvider::~StubAdSystemProvider() {
    // The view lives in the world, not in this object, so it has to be destroyed by hand. It may
    // already have gone with its scene, or the world itself may be gone at shutdown.
    if (view_ && eng::World::Exists()) eng::World::Current().Destroy(view_->GetObject());
}

void StubAdSystemProvider::Setup() {
    View();
    banner = std::make_unique<StubBanner>(*this);
    auto madeInterstitial = std::make_unique<StubInterstitial>(*this);
    // Finish is not part of the base interface, so a typed pointer is kept before ownership moves
    // to the base member. It stays valid only while that member holds the object.
    stubInterstitial_ = madeInterstitial.get();
    interstitial = std::move(madeInterstitial);
    auto madeRewarded = std::make_unique<StubRewarded>(*this);
    stubRewarded_ = madeRewarded.get();
    rewarded = std::move(madeRewarded);
    // Comes last, once all three ad kinds are in place.
    WireKinds();
}

void StubAdSystemProvider::Initialize(IAdSystemListener& listener) {
    AdSystemProviderBase::Initialize(listener);
    After(kConnectDelay, [this] {
        // Connected is set before success is reported, because the rekindler starts loading on
        // success and restarts a provider that is not connected.
        SetIsConnected(true);
        // The listener is looked up when the timer fires, not captured at the start, and nobody is
        // told if there is none by then.
        if (IAdSystemListener* told = Listener())
            told->OnSystemInitializationResult(SdkInitializationResult::Success);
    });
}

StubAdSystemView& StubAdSystemProvider::View() {
    if (!view_) {
        // The view keeps this callback and can outlive the provider. It holds the token weakly,
        // since a shared copy would keep the token alive and the check would always pass.
        view_ = &StubAdSystemView::Create(
            [this, alive = std::weak_ptr<int>(lifetime_)](PanelType panel, ButtonTypes button) {
                if (!alive.expired()) OnViewButton(panel, button);
            });
    }
    return *view_;
}

// Without a TimerUtility the step is dropped, not run at once, so the awaited event never comes.
// The callbacks may use the inner classes freely: lifetime_ is a member of the derived class and
// goes before the base members that own them.
void StubAdSystemProvider::After(float seconds, std::function<void()> then) {
    Utility::Timer::TimerUtility* timers = Utility::Timer::TimerUtility::Instance();
    if (timers == nullptr) {
        eng::Log::Error("[StubAdSystemProvider] No TimerUtility in the loaded scenes");
        return;
    }
    timers->RegisterTimer(
        seconds, Utility::Timer::CountdownScope::Game,
        [then = std::move(then)](const std::string&) { then(); }, {}, lifetime_);
}

// The banner has no buttons, so only the two full-screen kinds can end here.
void StubAdSystemProvider::OnViewButton(PanelType panel, ButtonTypes button) {
    if (panel == PanelType::Rewarded) stubRewarded_->Finish(button);
    if (panel == PanelType::Interstitial) stubInterstitial_->Finish();
}

}  // namespace quellon::Commons::Advertisements::EditorStub
