#pragma once

#include <string>
#include <vector>

#include "platform/publisher/ab_test_remote_config.h"
#include "platform/publisher/publisher_sdk.h"

namespace testsupport {

// Installs itself as the publisher SDK while it lives and records every call in order.
class FakePublisherSdk final : public eng::platform::PublisherSdk {
  public:
    struct Call {
        // "GameStarted", "GameFinished" or "InitializeABTest".
        std::string operation{};
        std::string level{};
        // GameFinished only.
        bool levelComplete = false;
        int score = 0;
        eng::platform::AnalyticsParameters properties{};
        // Where the map was, to check that one map object went to several services.
        const eng::platform::AnalyticsParameters* propertiesAddress = nullptr;
    };

    FakePublisherSdk();
    ~FakePublisherSdk() override;
    FakePublisherSdk(const FakePublisherSdk&) = delete;
    FakePublisherSdk& operator=(const FakePublisherSdk&) = delete;

    void GameStarted(std::string_view level) override;
    void GameFinished(bool levelComplete, int score, std::string_view level,
                      const eng::platform::AnalyticsParameters& properties) override;
    // Hands abTest over as the current record.
    void InitializeABTest() override;

    // What InitializeABTest hands over.
    Sorrel::Configs::ABTestRemoteConfig abTest;

    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    // When set, each game call also appends "SDK GameStarted <level>" or "SDK GameFinished <level>" here,
    // so a test can order it against other services' calls.
    std::vector<std::string>* sharedJournal = nullptr;

  private:
    std::vector<Call> calls_;
};

}  // namespace testsupport
