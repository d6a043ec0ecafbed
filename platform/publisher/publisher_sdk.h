#pragma once

#include <string_view>

#include "platform/analytics/analytics_parameters.h"

namespace eng::platform {

// The publisher's SDK as the game calls it. The game reaches the one in use through Instance(); tests
// install a fake.
class PublisherSdk {
  public:
    // The installed SDK, or the logging stand-in when none is.
    static PublisherSdk& Instance();
    // Not owned; nullptr restores the logging stand-in.
    static void Install(PublisherSdk* sdk);

    virtual ~PublisherSdk() = default;

    // level is the level number as players see it, in decimal ("1" for the first level).
    virtual void GameStarted(std::string_view level) = 0;
    virtual void GameFinished(bool levelComplete, int score, std::string_view level,
                              const AnalyticsParameters& properties) = 0;
    // Fetches the A/B test record into Sorrel::Configs::ABTestRemoteConfig::Current().
    virtual void InitializeABTest() = 0;
};

}  // namespace eng::platform
