/*
 * Keeps a list of trackers and passes events on to them. Register adds to the list, and both
 * LogEvent overloads go through ForEachTracker, which skips trackers whose engine object is gone.
 * Entries are not removed, so a skipped one stays in the list.
 */
#include "commons/analytics/general_analytics_distributor.h"

#include <algorithm>

#include "engine/object/world.h"

namespace quellon::Commons::Analytics {

GeneralAnalyticsDistributor* GeneralAnalyticsDistributor::Get() {
    return eng::FindFirst<GeneralAnalyticsDistributor>();
}

void GeneralAnalyticsDistributor::Register(IAnalyticsTracker& tracker) {
    const bool known =
        std::any_of(analyticsTrackers.begin(), analyticsTrackers.end(),
                    [&tracker](const RegisteredTracker& entry) { return entry.tracker == &tracker; });
    if (known) return;
    // A tracker that is no engine object gets an empty handle, so it must outlive its use here.
    const auto* object = dynamic_cast<const eng::Object*>(&tracker);
    analyticsTrackers.push_back({&tracker, object != nullptr ? object->Weak() : eng::WeakObject()});
}

template <class Call>
void GeneralAnalyticsDistributor::ForEachTracker(const Call& call) const {
    for (const RegisteredTracker& entry : analyticsTrackers) {
        // An empty handle means there is no lifetime to check, so that tracker is still called.
        if (!entry.object.IsTrueNull() && !entry.object.Alive()) continue;
        call(*entry.tracker);
    }
}

void GeneralAnalyticsDistributor::LogEvent(std::string_view eventID, std::uint16_t eventClass) {
    ForEachTracker([&](IAnalyticsTracker& tracker) { tracker.LogEvent(eventID, eventClass); });
}

void GeneralAnalyticsDistributor::LogEvent(std::string_view eventID, std::uint16_t eventClass,
                                           std::span<const AnalyticsParameter> parameters) {
    ForEachTracker([&](IAnalyticsTracker& tracker) { tracker.LogEvent(eventID, eventClass, parameters); });
}

}  // namespace quellon::Commons::Analytics
