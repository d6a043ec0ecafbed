#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "commons/analytics/analytics_parameter.h"

namespace quellon::Commons::Analytics {

// Anything that takes analytics events: a provider for one service, or a distributor fanning out.
class IAnalyticsTracker {
  public:
    virtual ~IAnalyticsTracker() = default;

    virtual void LogEvent(std::string_view eventID, std::uint16_t eventClass = 0) = 0;
    virtual void LogEvent(std::string_view eventID, std::uint16_t eventClass,
                          std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace quellon::Commons::Analytics
