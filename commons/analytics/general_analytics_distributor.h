#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "commons/analytics/analytics_distributor.h"
#include "commons/analytics/analytics_tracker.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace quellon::Commons::Analytics {

// Passes every event to each registered tracker, in registration order.
class GeneralAnalyticsDistributor : public eng::Component,
                                    public IAnalyticsTracker,
                                    public IAnalyticsDistributor {
  public:
    // The first distributor in the loaded scenes, or nullptr.
    static GeneralAnalyticsDistributor* Get();

    // A tracker already registered is not added again.
    void Register(IAnalyticsTracker& tracker) override;

    void LogEvent(std::string_view eventID, std::uint16_t eventClass = 0) override;
    void LogEvent(std::string_view eventID, std::uint16_t eventClass,
                  std::span<const AnalyticsParameter> parameters) override;

  private:
    struct RegisteredTracker {
        IAnalyticsTracker* tracker;
        // Set for trackers that are engine objects: a destroyed one is skipped, never called.
        eng::WeakObject object;
    };

    template <class Call>
    void ForEachTracker(const Call& call) const;

    std::vector<RegisteredTracker> analyticsTrackers;
};

}  // namespace quellon::Commons::Analytics
