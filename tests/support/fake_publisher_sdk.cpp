/*
 * Stands in for the publisher SDK in tests by appending each operation defined here to a call list
 * that tests read afterwards. Operations that expect an answer post it to the current engine, so
 * the callback runs at a later outside-callback point and not inside the call. Start-up completion
 * is posted the same way, at a game time the test picks.
 */
#include "support/fake_publisher_sdk.h"

#include "engine/engine.h"

namespace testsupport {

FakePublisherSdk::FakePublisherSdk() {
    eng::platform::PublisherSdk::Install(this);
}

FakePublisherSdk::~FakePublisherSdk() {
    eng::platform::PublisherSdk::Install(nullptr);
}

// The posted callback holds this object's address, so the fake must still be alive when the engine
// reaches that time.
void FakePublisherSdk::FinishInitializationAt(eng::Engine& engine, double gameTime) {
    engine.PostOutsideCallbackAt(gameTime, [this] {
        // Set before the event is raised, so a handler that asks RemoteConfigInitialized already
        // gets true.
        initialized_ = true;
        RaiseInitializationFinished();
    });
}

void FakePublisherSdk::GameStarted(std::string_view level) {
    calls_.push_back({.operation = "GameStarted", .level = std::string(level)});
    if (sharedJournal != nullptr) sharedJournal->push_back("SDK GameStarted " + std::string(level));
}

void FakePublisherSdk::GameFinished(bool levelComplete, int score, std::string_view level,
                                    const eng::platform::AnalyticsParameters& properties) {
    // The properties are copied for later checks. The address is only for comparing, as the
    // caller's map may be gone by then.
    calls_.push_back({.operation = "GameFinished",
                      .level = std::string(level),
                      .levelComplete = levelComplete,
                      .score = score,
                      .properties = properties,
                      .propertiesAddress = &properties});
    if (sharedJournal != nullptr) sharedJournal->push_back("SDK GameFinished " + std::string(level));
}

void FakePublisherSdk::InitializeABTest() {
    calls_.push_back({.operation = "InitializeABTest"});
    // Takes abTest as it is now, so a test fills it in before this call.
    Sorrel::Configs::ABTestRemoteConfig::Current() = abTest;
}

void FakePublisherSdk::ShowBanner() {
    calls_.push_back({.operation = "ShowBanner"});
}

void FakePublisherSdk::HideBanner() {
    calls_.push_back({.operation = "HideBanner"});
}

void FakePublisherSdk::ShowInterstitial() {
    calls_.push_back({.operation = "ShowInterstitial"});
}

void FakePublisherSdk::ShowRewardedVideo(std::function<void(bool watched)> done) {
    calls_.push_back({.operation = "ShowRewardedVideo"});
    // The outcome is captured now; changing rewardedVideoWatched afterwards affects only later
    // videos. An engine must be current.
    eng::Engine::Current().PostOutsideCallback(
        [done = std::move(done), watched = rewardedVideoWatched] { done(watched); });
}

void FakePublisherSdk::IsPrivacyRegulationApplicable(std::function<void(bool applicable)> answer) {
    calls_.push_back({.operation = "IsPrivacyRegulationApplicable"});
    eng::Engine::Current().PostOutsideCallback(
        [answer = std::move(answer), applicable = privacyRegulationApplicable] { answer(applicable); });
}

void FakePublisherSdk::ShowPrivacySettings() {
    calls_.push_back({.operation = "ShowPrivacySettings"});
}

void FakePublisherSdk::ShowConsentDebugger() {
    calls_.push_back({.operation = "ShowConsentDebugger"});
}

std::vector<std::string> FakePublisherSdk::Operations() const {
    std::vector<std::string> operations;
    for (const Call& call : calls_)
        operations.push_back(call.operation);
    return operations;
}

}  // namespace testsupport
