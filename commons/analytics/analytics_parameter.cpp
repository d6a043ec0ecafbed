/*
 * Stores one event value in one of three slots and reads it back as a tagged variant. The
 * constructors fill one slot each, Get picks the first filled one in a fixed order, and ToString
 * formats whatever Get picked. The slots are public, so when more than one is filled that order
 * decides.
 */
#include "commons/analytics/analytics_parameter.h"

#include <utility>

#include "engine/core/format.h"

namespace quellon::Commons::Analytics {

AnalyticsParameter::AnalyticsParameter(std::string id, std::string value)
    : id(std::move(id)), sValue(std::move(value)) {}

AnalyticsParameter::AnalyticsParameter(std::string id, int value) : id(std::move(id)), iValue(value) {}

AnalyticsParameter::AnalyticsParameter(std::string id, float value) : id(std::move(id)), fValue(value) {}

std::optional<AnalyticsParameter::Value> AnalyticsParameter::Get(ValueType& type) const {
    // Empty text counts as absent, so a parameter built from "" has no value.
    if (!sValue.empty()) {
        type = ValueType::String;
        return sValue;
    }
    // Presence is tested, not the number, so 0 is still an Int.
    if (iValue) {
        type = ValueType::Int;
        return *iValue;
    }
    if (fValue) {
        type = ValueType::Float;
        return *fValue;
    }
    type = ValueType::None;
    return std::nullopt;
}

std::string AnalyticsParameter::ToString() const {
    ValueType type = ValueType::None;
    const std::optional<Value> value = Get(type);
    std::string text;
    switch (type) {
        case ValueType::String:
            text = std::get<std::string>(*value);
            break;
        case ValueType::Int:
            text = eng::Text::Int(std::get<int>(*value));
            break;
        case ValueType::Float:
            // N2 over the float's own shortest digits, so 1.005f reads "1.01" as a person would expect.
            text = eng::Text::Composite("{0:N2}", std::get<float>(*value));
            break;
        case ValueType::None:
            text = "Null";
            break;
    }
    return id + " :: " + text;
}

}  // namespace quellon::Commons::Analytics
