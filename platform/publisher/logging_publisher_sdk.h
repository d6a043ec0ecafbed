#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/publisher/publisher_sdk.h"

namespace eng::platform {

// The desktop build has no publisher behind it: each report becomes an info line,
// "[PublisherSdk] Game started: level 3" and
// "[PublisherSdk] Game finished: level 3, complete True, score 0, {"Level_Number":3,...}". Its A/B
// record comes from the shipped asset, the data directory's override file and the run's overrides
// (ReadABTestRecord).
class LoggingPublisherSdk final : public PublisherSdk {
  public:
    // A/B fields set for this run (the runner's --ab), applied last by every InitializeABTest.
    static void SetRunOverrides(std::vector<std::pair<std::string, std::string>> overrides);

    void GameStarted(std::string_view level) override;
    void GameFinished(bool levelComplete, int score, std::string_view level,
                      const AnalyticsParameters& properties) override;
    void InitializeABTest() override;
};

}  // namespace eng::platform
