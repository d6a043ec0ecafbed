/*
 * Stands in for a publisher SDK by logging requests and answering them from settings. With
 * showsAds on, ad calls also go to a SimulatedAdView made on demand; with it off, no view is
 * created. Answers to callers are posted to the engine instead of being called directly, so a
 * caller must not expect its callback to have run when the method returns. Run overrides are
 * shared by all instances, while start-up state, view and the rewarded counter belong to one.
 */
#include "platform/publisher/logging_publisher_sdk.h"

#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "platform/publisher/ab_test_source.h"
#include "platform/publisher/simulated_ad_view.h"

namespace eng::platform {

namespace {
std::vector<std::pair<std::string, std::string>>& RunOverrides() {
    static std::vector<std::pair<std::string, std::string>> overrides;
    return overrides;
}
}  // namespace

// Replaces the whole earlier list. A record already read stays as it is until the next
// InitializeABTest.
void LoggingPublisherSdk::SetRunOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
    RunOverrides() = std::move(overrides);
}

void LoggingPublisherSdk::Start(eng::Engine& engine) {
    // The callback captures this, so the object must still exist when the delay has passed. With
    // the default delay and a Start at game time 0, it is due at 1.5.
    engine.PostOutsideCallbackAt(Time::GameTime() + settings_.initializationDelay, [this] {
        // Set before the event is raised, so a handler that asks RemoteConfigInitialized() gets
        // true.
        initialized_ = true;
        Log::Info("[PublisherSdk] Start-up finished");
        RaiseInitializationFinished();
    });
}

void LoggingPublisherSdk::InitializeABTest() {
    // A reference, so the assignment updates the shared record in place. It is rebuilt from its
    // sources each time, and values written directly to Current() before are lost.
    auto& record = Sorrel::Configs::ABTestRemoteConfig::Current();
    record = ReadABTestRecord(RunOverrides());
    Log::Info("[PublisherSdk] A/B test " + record.ABTestGAName + ": DifficultParameters " +
              Text::Bool(record.DifficultParameters) + ", FailWhenObjectiveNotComplete " +
              Text::Bool(record.FailWhenObjectiveNotComplete) + ", FSBeforeWinScreen " +
              Text::Bool(record.FSBeforeWinScreen));
}

void LoggingPublisherSdk::GameStarted(std::string_view level) {
    Log::Info("[PublisherSdk] Game started: level " + std::string(level));
}

void LoggingPublisherSdk::GameFinished(bool levelComplete, int score, std::string_view level,
                                       const AnalyticsParameters& properties) {
    // The JSON goes on one line. The replace handler substitutes invalid UTF-8 in a property,
    // where the default handler would throw and a log line could stop the game.
    Log::Info("[PublisherSdk] Game finished: level " + std::string(level) + ", complete " +
              Text::Bool(levelComplete) + ", score " + Text::Int(score) + ", " +
              ToJson(properties).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

SimulatedAdView& LoggingPublisherSdk::View() {
    // The look is read only when a view is created, so a later SetAdLook does not change the view
    // in use.
    if (!view_) view_ = &SimulatedAdView::Create(look_);
    return *view_;
}

void LoggingPublisherSdk::ShowBanner() {
    Log::Info("[PublisherSdk] Show banner");
    if (settings_.showsAds) View().SetBannerShown(true);
}

void LoggingPublisherSdk::HideBanner() {
    Log::Info("[PublisherSdk] Hide banner");
    if (settings_.showsAds) View().SetBannerShown(false);
}

void LoggingPublisherSdk::ShowInterstitial() {
    Log::Info("[PublisherSdk] Show interstitial");
    if (!settings_.showsAds) return;
    // The SDK decides whether one shows: never over another ad.
    if (View().FullScreenShown()) {
        Log::Info("[PublisherSdk] Interstitial not shown: another ad is on the screen");
        return;
    }
    View().ShowInterstitial();
}

bool LoggingPublisherSdk::IsRewardedVideoAvailable() const {
    return settings_.rewarded != RewardedOutcome::Unavailable;
}

// Takes one of two routes. With ads shown and a video available, the player decides the result;
// otherwise the settings decide it at once. An unavailable video still answers, with false, so a
// caller waiting for done is not left hanging.
void LoggingPublisherSdk::ShowRewardedVideo(std::function<void(bool watched)> done) {
    if (settings_.showsAds && IsRewardedVideoAvailable()) {
        ShowRewardedVideoOnScreen(std::move(done));
        return;
    }
    // Counts calls on this route under every setting. From 0, Alternate gives watched, skipped,
    // watched.
    const bool alternateWatched = rewardedShown_++ % 2 == 0;
    const bool watched = settings_.rewarded == RewardedOutcome::Watched ||
                         (settings_.rewarded == RewardedOutcome::Alternate && alternateWatched);
    const char* outcome = watched                                              ? "watched"
                          : settings_.rewarded == RewardedOutcome::Unavailable ? "unavailable"
                                                                               : "skipped";
    Log::Info(std::string("[PublisherSdk] Rewarded video: ") + outcome);
    eng::Engine::Current().PostOutsideCallback([done = std::move(done), watched] {
        if (done) done(watched);
    });
}

// Both ends, a refusal and the player's choice, go through the same answer function, so each is
// logged and posted alike.
void LoggingPublisherSdk::ShowRewardedVideoOnScreen(std::function<void(bool watched)> done) {
    const auto answer = [done = std::move(done)](bool watched) {
        Log::Info(std::string("[PublisherSdk] Rewarded video: ") + (watched ? "watched" : "skipped"));
        // Copies done instead of moving it, because answer is const and the view receives a copy
        // of it.
        eng::Engine::Current().PostOutsideCallback([done, watched] {
            if (done) done(watched);
        });
    };
    if (View().FullScreenShown()) {
        Log::Info("[PublisherSdk] Rewarded video not shown: another ad is on the screen");
        // A refused video counts as skipped, so the caller gets false and grants nothing for it.
        answer(false);
        return;
    }
    Log::Info("[PublisherSdk] Rewarded video shown");
    View().ShowRewarded(answer);
}

void LoggingPublisherSdk::IsPrivacyRegulationApplicable(std::function<void(bool applicable)> answer) {
    const bool applicable = settings_.privacyRegulationApplicable;
    Log::Info("[PublisherSdk] Privacy regulation applicable: " + Text::Bool(applicable));
    // The value is read before posting, so the answer matches the logged line. An empty function
    // is accepted and ignored.
    eng::Engine::Current().PostOutsideCallback([answer = std::move(answer), applicable] {
        if (answer) answer(applicable);
    });
}

void LoggingPublisherSdk::ShowPrivacySettings() {
    Log::Info("[PublisherSdk] Show privacy settings");
}

void LoggingPublisherSdk::ShowConsentDebugger() {
    Log::Info("[PublisherSdk] Show consent debugger");
}

}  // namespace eng::platform
