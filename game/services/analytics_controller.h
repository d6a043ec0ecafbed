#pragma once

#include <optional>
#include <string_view>

#include "commons/utility/generic_singleton.h"
#include "platform/analytics/analytics_parameters.h"

// The game's one way to report analytics events. Each level controller reads Instance() when it
// initialises, which sets the client up before the first event of a level.
//
// The client is looked up on the platform at each call rather than kept: tests install clients of
// their own, and a kept one could outlive the test that installed it.
class AnalyticsController : public quellon::Commons::Utility::GenericSingleton<AnalyticsController> {
  public:
    // valueToSum is accepted for the callers' sake and not sent. parameters is nullptr for an event
    // without a map; the map is passed on as it is, in its order. Before Instance() has been read the
    // event still reaches the client, one that was never set up.
    static void LogEvent(std::string_view eventName, std::optional<float> valueToSum = std::nullopt,
                         const eng::platform::AnalyticsParameters* parameters = nullptr);

  protected:
    // Switches the client's logging and session events on and initialises it with the API key of
    // the "AnalyticsSettings" resource (loading it fails with a DataError when the key is malformed).
    void Initialize() override;
};
