#pragma once

#include <string_view>

#include "platform/analytics/analytics_parameters.h"

namespace eng::platform {

// The analytics service's client. The game reaches the one in use through Instance(); tests install
// a recording one.
class AnalyticsClient {
  public:
    // The installed client, or the desktop stand-in when none is.
    static AnalyticsClient& Instance();
    // Not owned; nullptr restores the desktop stand-in.
    static void Install(AnalyticsClient* client);

    // 32 lower-case hexadecimal characters.
    static bool IsWellFormedApiKey(std::string_view apiKey);

    virtual ~AnalyticsClient() = default;

    // An empty key keeps every event on this device.
    virtual void Initialize(std::string_view apiKey) = 0;
    virtual void SetLoggingEnabled(bool enabled) = 0;
    virtual void SetSessionTrackingEnabled(bool enabled) = 0;
    // parameters is nullptr for an event that has no map at all.
    virtual void LogEvent(std::string_view eventName, const AnalyticsParameters* parameters) = 0;
};

}  // namespace eng::platform
