#pragma once

#include "platform/publisher/publisher_sdk.h"

namespace eng::platform {

// The desktop build has no publisher behind it: each report becomes an info line,
// "[PublisherSdk] Game started: level 3" and
// "[PublisherSdk] Game finished: level 3, complete True, score 0, {"Level_Number":3,...}".
class LoggingPublisherSdk final : public PublisherSdk {
  public:
    void GameStarted(std::string_view level) override;
    void GameFinished(bool levelComplete, int score, std::string_view level,
                      const AnalyticsParameters& properties) override;
};

}  // namespace eng::platform
