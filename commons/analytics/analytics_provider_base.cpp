/*
 * Filters events by class and hands those that pass to the hooks a concrete provider supplies.
 * Both LogEvent overloads ask RouteFor, which reads the flags on each call, so a changed flag
 * counts from the next event. OnCreate reads them once, so the flags must be set before it runs
 * for the provider to register and start. ToStringDict builds on ToObjectDict, so overriding the
 * latter changes both conversions.
 */
#include "commons/analytics/analytics_provider_base.h"

#include <utility>
#include <variant>

#include "commons/analytics/analytics_distributor.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Analytics {

namespace {
// A value's own text, as the services take it; a number keeps all its digits.
struct ValueText {
    // std::visit needs an overload here for each alternative of Value.
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int value) const { return eng::Text::Int(value); }
    std::string operator()(float value) const { return eng::Text::Shortest(value); }
};
}  // namespace

void AnalyticsProviderBase::OnCreate() {
    if (isTrackingCustomAnalyticsEvents && isActive) {
        auto* distributor = GetObject().GetComponent<IAnalyticsDistributor>();
        // The throw comes before InitializeOnAwake, so a misplaced provider does not start its
        // service.
        if (distributor == nullptr) {
            throw eng::InvalidCastError("[AnalyticsProviderBase] No IAnalyticsDistributor on object '" +
                                        GetObject().Name() + "'");
        }
        distributor->Register(*this);
    }
    if (isActive) InitializeOnAwake();
}

AnalyticsProviderBase::Route AnalyticsProviderBase::RouteFor(std::uint16_t eventClass) const {
    // The provider's own class is tested first: if eventClass is 99 here, a 99 event goes to
    // LogEventInternal, or is dropped when tracking is off, and does not reach the special hooks.
    if (eventClass == this->eventClass) {
        return isTrackingCustomAnalyticsEvents && isActive ? Route::Internal : Route::Drop;
    }
    return eventClass == SPECIAL_EVENT_CLASS && isActive ? Route::Special : Route::Drop;
}

void AnalyticsProviderBase::LogEvent(std::string_view eventID, std::uint16_t eventClass) {
    switch (RouteFor(eventClass)) {
        case Route::Internal:
            LogEventInternal(eventID);
            break;
        case Route::Special:
            LogSpecialEvent(eventID);
            break;
        case Route::Drop:
            break;
    }
}

void AnalyticsProviderBase::LogEvent(std::string_view eventID, std::uint16_t eventClass,
                                     std::span<const AnalyticsParameter> parameters) {
    switch (RouteFor(eventClass)) {
        case Route::Internal:
            LogEventInternal(eventID, parameters);
            break;
        case Route::Special:
            LogSpecialEvent(eventID, parameters);
            break;
        case Route::Drop:
            break;
    }
}

AnalyticsProviderBase::StringDict AnalyticsProviderBase::ToStringDict(
    std::span<const AnalyticsParameter> parameters) const {
    StringDict dict;
    for (const auto& [id, value] : ToObjectDict(parameters)) {
        dict.insert_or_assign(id, std::visit(ValueText{}, value));
    }
    return dict;
}

AnalyticsProviderBase::ObjectDict AnalyticsProviderBase::ToObjectDict(
    std::span<const AnalyticsParameter> parameters) const {
    ObjectDict dict;
    for (const AnalyticsParameter& parameter : parameters) {
        AnalyticsParameter::ValueType type = AnalyticsParameter::ValueType::None;
        // A parameter without a value is skipped, so it does not erase an earlier one: x = 1
        // followed by x = "" leaves 1. The move takes from Get's copy, not from the caller's
        // parameter.
        if (std::optional<AnalyticsParameter::Value> value = parameter.Get(type)) {
            dict.insert_or_assign(parameter.id, std::move(*value));
        }
    }
    return dict;
}

void AnalyticsProviderBase::LogSpecialEvent(std::string_view /*eventID*/) {}

void AnalyticsProviderBase::LogSpecialEvent(std::string_view /*eventID*/,
                                            std::span<const AnalyticsParameter> /*parameters*/) {}

}  // namespace quellon::Commons::Analytics
