#pragma once

#include "commons/analytics/analytics_tracker.h"

namespace quellon::Commons::Analytics {

// Collects trackers so that one call reaches every one of them.
class IAnalyticsDistributor {
  public:
    virtual ~IAnalyticsDistributor() = default;

    virtual void Register(IAnalyticsTracker& tracker) = 0;
};

}  // namespace quellon::Commons::Analytics
