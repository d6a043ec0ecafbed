#include "support/fake_publisher_sdk.h"

namespace testsupport {

FakePublisherSdk::FakePublisherSdk() {
    eng::platform::PublisherSdk::Install(this);
}

FakePublisherSdk::~FakePublisherSdk() {
    eng::platform::PublisherSdk::Install(nullptr);
}

void FakePublisherSdk::GameStarted(std::string_view level) {
    calls_.push_back({.operation = "GameStarted", .level = std::string(level)});
    if (sharedJournal != nullptr) sharedJournal->push_back("SDK GameStarted " + std::string(level));
}

void FakePublisherSdk::GameFinished(bool levelComplete, int score, std::string_view level,
                                    const eng::platform::AnalyticsParameters& properties) {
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
    Sorrel::Configs::ABTestRemoteConfig::Current() = abTest;
}

}  // namespace testsupport
