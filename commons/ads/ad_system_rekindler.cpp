/*
 * Puts a time-out around an ad provider's slow steps and turns silence into events. Loads and
 * shows enter through the three faces, which arm a time-out before the call reaches the provider.
 * The provider's answers return through the listener overrides, where a buffer event disarms its
 * load time-out, a lost or used-up ad is asked for again, and the listener is told last. An
 * expired time-out lands in OnTimeout, which reports the outcome itself and goes on to ReloadLater
 * or RestartSystem, except for the banner. A load asked for while the provider is disconnected
 * becomes a restart.
 */
#include "commons/ads/ad_system_rekindler.h"

#include "commons/timer/timer_utility.h"
#include "engine/core/log.h"

namespace quellon::Commons::Advertisements {

namespace {

// The cue handed to Set comes back to OnTimeout as the only sign of what expired, so these strings
// must differ from one another. They are compared by content there, not by address.
constexpr const char* kSystemInitializationCue = "SystemInitializationCue";
constexpr const char* kBannerReloadCue = "BannerReloadCue";
constexpr const char* kInterstitialReloadCue = "InterstitialReloadCue";
constexpr const char* kInterstitialPlayCue = "InterstitialPlayCue";
constexpr const char* kRewardedReloadCue = "RewardedReloadCue";
constexpr const char* kRewardedPlayCue = "RewardedPlayCue";

}  // namespace

// Every handler leads to the same OnTimeout, and the callbacks hold this, which is one reason the
// class cannot be copied.
AdSystemRekindler::AdSystemRekindler(Common::AdSystemProviderBase& adSystem, IAdSystemListener& listener)
    : adSystem_(adSystem),
      listener_(listener),
      rewardedLoadTimeout_(kLoadTimeout, [this](const std::string& cue) { OnTimeout(cue); }),
      rewardedPlayTimeout_(kPlayTimeout, [this](const std::string& cue) { OnTimeout(cue); }),
      interstitialLoadTimeout_(kLoadTimeout, [this](const std::string& cue) { OnTimeout(cue); }),
      interstitialPlayTimeout_(kPlayTimeout, [this](const std::string& cue) { OnTimeout(cue); }),
      bannerLoadTimeout_(kLoadTimeout, [this](const std::string& cue) { OnTimeout(cue); }),
      systemInitializationTimeout_(kSystemInitializationTimeout,
                                   [this](const std::string& cue) { OnTimeout(cue); }) {}

void AdSystemRekindler::Initialize() {
    // Armed before the provider starts: if the provider answered from inside Initialize, arming
    // afterwards would leave a time-out running for a finished start.
    systemInitializationTimeout_.Set(kSystemInitializationCue);
    adSystem_.Initialize(*this);
}

// While disconnected the request itself is not kept. The restart replaces it, and a successful
// initialisation then loads rewarded and interstitial ads anyway.
void AdSystemRekindler::ReloadRewarded() {
    if (!adSystem_.IsConnected()) {
        RestartSystem();
        return;
    }
    rewardedLoadTimeout_.Set(kRewardedReloadCue);
    adSystem_.Rewarded().Load();
}

void AdSystemRekindler::ReloadInterstitial() {
    if (!adSystem_.IsConnected()) {
        RestartSystem();
        return;
    }
    interstitialLoadTimeout_.Set(kInterstitialReloadCue);
    adSystem_.Interstitial().Request();
}

// Takes no arguments because it repeats the last location and size stored by
// BannerFace::LoadAndShowBanner.
void AdSystemRekindler::ReloadBanner() {
    if (!adSystem_.IsConnected()) {
        RestartSystem();
        return;
    }
    bannerLoadTimeout_.Set(kBannerReloadCue);
    adSystem_.Banner().LoadAndShowBanner(location_, maxAdSize_);
}

// Releases the provider before initialising it again, with the time-out armed first as in
// Initialize.
void AdSystemRekindler::RestartSystem() {
    systemInitializationTimeout_.Set(kSystemInitializationCue);
    adSystem_.Release();
    adSystem_.Initialize(*this);
}

void AdSystemRekindler::OnTimeout(const std::string& cue) {
    if (cue == kSystemInitializationCue) {
        // RestartSystem arms this same time-out again, so a provider that never answers is
        // restarted every 20 s, and the listener hears Failed each time.
        listener_.OnSystemStateUpdate(false);
        listener_.OnSystemInitializationResult(SdkInitializationResult::Failed);
        RestartSystem();
    } else if (cue == kBannerReloadCue) {
        // Only reported: unlike the other two ad kinds, a banner that timed out is not loaded
        // again until someone asks.
        listener_.OnBannerBufferEvent(BannerBufferEvents::Failed);
    } else if (cue == kInterstitialReloadCue) {
        listener_.OnInterstitialBufferEvent(InterstitialBufferEvents::Failed);
        ReloadLater(interstitialReloadDelayExpectedTimerID_, &AdSystemRekindler::ReloadInterstitial);
    } else if (cue == kInterstitialPlayCue) {
        // The listener is told Dismissed so that it need not wait for an event that never came.
        // With no report from the provider, that is 15 s after Show, and the reload follows 5 s
        // later.
        listener_.OnInterstitialInteractionEvent(InterstitialInteractionEvents::Dismissed);
        ReloadLater(interstitialReloadDelayExpectedTimerID_, &AdSystemRekindler::ReloadInterstitial);
    } else if (cue == kRewardedReloadCue) {
        listener_.OnRewardedVideoBufferEvent(RewardedVideoBufferEvents::Failed);
        ReloadLater(rewardedReloadDelayExpectedTimerID_, &AdSystemRekindler::ReloadRewarded);
    } else if (cue == kRewardedPlayCue) {
        // Lowers the busy state raised by RewardedFace::Show, since no Closed or Failed event has
        // arrived to do it.
        listener_.OnSystemStateUpdate(false);
        listener_.OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents::Failed);
        ReloadLater(rewardedReloadDelayExpectedTimerID_, &AdSystemRekindler::ReloadRewarded);
    }
}

// The ID string doubles as the pending flag: empty means nothing waits. It must be a member of the
// rekindler, because the timer callback keeps a reference to it long after this call returns.
void AdSystemRekindler::ReloadLater(std::string& pendingTimerID, void (AdSystemRekindler::*reload)()) {
    if (!pendingTimerID.empty()) return;
    Utility::Timer::TimerUtility* timers = Utility::Timer::TimerUtility::Instance();
    // The ID stays empty on this path, so a later time-out can try to queue again.
    if (timers == nullptr) {
        eng::Log::Error("[AdSystemRekindler] No TimerUtility in the loaded scenes; no reload is queued");
        return;
    }
    pendingTimerID = timers->RegisterTimer(
        kReloadDelay, Utility::Timer::CountdownScope::Game,
        [this, &pendingTimerID, reload](const std::string& timerID) {
            // Only the timer recorded as pending may reload.
            if (timerID != pendingTimerID) return;
            // Cleared before the reload, or the check at the top of ReloadLater would turn away
            // every later request for this ad kind.
            pendingTimerID.clear();
            (this->*reload)();
        },
        {}, lifetime_);
}

void AdSystemRekindler::OnRewardEvent(const std::string& rewardName, float amount) {
    listener_.OnRewardEvent(rewardName, amount);
}

void AdSystemRekindler::OnRewardedVideoBufferEvent(RewardedVideoBufferEvents event) {
    // The reset has to come before the reload: ReloadRewarded arms this same time-out for the new
    // request, and a later reset would disarm it.
    rewardedLoadTimeout_.Reset();
    if (event == RewardedVideoBufferEvents::Failed) ReloadRewarded();
    listener_.OnRewardedVideoBufferEvent(event);
}

void AdSystemRekindler::OnRewardedVideoInteractionEvent(RewardedVideoInteractionEvents event) {
    listener_.OnRewardedVideoInteractionEvent(event);
}

void AdSystemRekindler::OnRewardedVideoDisplayEvent(RewardedVideoDisplayEvents event) {
    switch (event) {
        case RewardedVideoDisplayEvents::Closed:
        case RewardedVideoDisplayEvents::Failed:
            // Closed and Failed both end the show, so both lower the busy state and fetch the next
            // video before the listener hears of it.
            listener_.OnSystemStateUpdate(false);
            ReloadRewarded();
            break;
        case RewardedVideoDisplayEvents::Shown:
            // The play time-out covers only the wait for the video to appear. Once it is shown it
            // may run longer than 15 s without being reported as failed.
            rewardedPlayTimeout_.Reset();
            break;
        case RewardedVideoDisplayEvents::Expired:
            break;
    }
    listener_.OnRewardedVideoDisplayEvent(event);
}

void AdSystemRekindler::OnInterstitialBufferEvent(InterstitialBufferEvents event) {
    // Reset first, for the same reason as in OnRewardedVideoBufferEvent.
    interstitialLoadTimeout_.Reset();
    if (event == InterstitialBufferEvents::Failed) ReloadInterstitial();
    listener_.OnInterstitialBufferEvent(event);
}

void AdSystemRekindler::OnInterstitialInteractionEvent(InterstitialInteractionEvents event) {
    // Shown leaves the play time-out running: an interstitial that never reports Dismissed is
    // dismissed by the time-out, 15 s after it was asked to show.
    if (event == InterstitialInteractionEvents::Dismissed) ReloadInterstitial();
    listener_.OnInterstitialInteractionEvent(event);
}

void AdSystemRekindler::OnBannerBufferEvent(BannerBufferEvents event) {
    bannerLoadTimeout_.Reset();
    listener_.OnBannerBufferEvent(event);
}

void AdSystemRekindler::OnBannerInteractionEvent(BannerInteractionEvents event) {
    listener_.OnBannerInteractionEvent(event);
}

void AdSystemRekindler::OnSystemInitializationResult(SdkInitializationResult result) {
    systemInitializationTimeout_.Reset();
    // The reloads check IsConnected, so the provider must count as connected before it reports
    // success, or they would restart it. No banner is loaded here, as that waits for a
    // LoadAndShowBanner call.
    if (result == SdkInitializationResult::Success) {
        ReloadInterstitial();
        ReloadRewarded();
    }
    listener_.OnSystemInitializationResult(result);
}

void AdSystemRekindler::OnSystemStateUpdate(bool) {}

void AdSystemRekindler::BannerFace::LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) {
    // Stored before the reload, which reads both values from the owner.
    owner_.location_ = location;
    owner_.maxAdSize_ = maxAdSize;
    owner_.ReloadBanner();
}

void AdSystemRekindler::BannerFace::HideBanner() {
    owner_.adSystem_.Banner().HideBanner();
}

bool AdSystemRekindler::BannerFace::IsAvailable() const {
    return owner_.adSystem_.Banner().IsAvailable();
}

bool AdSystemRekindler::BannerFace::IsShown() const {
    return owner_.adSystem_.Banner().IsShown();
}

void AdSystemRekindler::InterstitialFace::Request() {
    owner_.ReloadInterstitial();
}

void AdSystemRekindler::InterstitialFace::Show() {
    owner_.interstitialPlayTimeout_.Set(kInterstitialPlayCue);
    owner_.adSystem_.Interstitial().Show();
}

bool AdSystemRekindler::InterstitialFace::IsAvailable() const {
    return owner_.adSystem_.Interstitial().IsAvailable();
}

void AdSystemRekindler::RewardedFace::Show() {
    // Busy is raised before the provider is asked, so the listener knows of the show before any
    // event from it. Closed, Failed or a time-out lowers it again.
    owner_.listener_.OnSystemStateUpdate(true);
    owner_.rewardedPlayTimeout_.Set(kRewardedPlayCue);
    owner_.adSystem_.Rewarded().Show();
}

void AdSystemRekindler::RewardedFace::Load() {
    owner_.ReloadRewarded();
}

bool AdSystemRekindler::RewardedFace::IsAvailable() const {
    return owner_.adSystem_.Rewarded().IsAvailable();
}

}  // namespace quellon::Commons::Advertisements
