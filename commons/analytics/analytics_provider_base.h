#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "commons/analytics/analytics_parameter.h"
#include "commons/analytics/analytics_tracker.h"
#include "engine/object/component.h"

namespace quellon::Commons::Analytics {

// The base of one analytics service's adapter, placed on the same object as the distributor it
// registers with. Events of its own class go to the service; events of the special class go to the
// special-event hooks of every active provider.
class AnalyticsProviderBase : public eng::Component, public IAnalyticsTracker {
  public:
    static constexpr std::uint16_t SPECIAL_EVENT_CLASS = 99;

    using StringDict = std::map<std::string, std::string>;
    using ObjectDict = std::map<std::string, AnalyticsParameter::Value>;

    // Registers with the distributor on this object (throws InvalidCastError when there is none) when
    // tracking custom events while active; then, when active, initialises the service.
    void OnCreate() override;

    void LogEvent(std::string_view eventID, std::uint16_t eventClass = 0) override;
    void LogEvent(std::string_view eventID, std::uint16_t eventClass,
                  std::span<const AnalyticsParameter> parameters) override;

    // A map type built from the id-to-value entries (ids with no value are left out). A template
    // cannot be virtual, so a provider needing another conversion overrides ToObjectDict.
    template <class T>
    T ConvertParameters(std::span<const AnalyticsParameter> parameters) const {
        const ObjectDict entries = ToObjectDict(parameters);
        return T(entries.begin(), entries.end());
    }
    // Parameters with no value are left out; a later parameter with the same id wins. As text, a
    // number keeps its shortest exact digits.
    virtual StringDict ToStringDict(std::span<const AnalyticsParameter> parameters) const;
    virtual ObjectDict ToObjectDict(std::span<const AnalyticsParameter> parameters) const;

    bool isActive = false;
    bool isTrackingCustomAnalyticsEvents = false;
    std::uint16_t eventClass = 0;

  protected:
    // Nothing by default.
    virtual void LogSpecialEvent(std::string_view eventID);
    virtual void LogSpecialEvent(std::string_view eventID, std::span<const AnalyticsParameter> parameters);
    virtual void LogEventInternal(std::string_view eventID) = 0;
    virtual void LogEventInternal(std::string_view eventID,
                                  std::span<const AnalyticsParameter> parameters) = 0;
    virtual void InitializeOnAwake() = 0;

  private:
    enum class Route { Internal, Special, Drop };
    Route RouteFor(std::uint16_t eventClass) const;
};

}  // namespace quellon::Commons::Analytics
