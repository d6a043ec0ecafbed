/*
 * Turns a parameter list into one JSON object, each value keeping its own type.
 */
#include "platform/analytics/analytics_parameters.h"

namespace eng::platform {

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated key keeps its first position but takes the last value.
        std::visit([&object, &key = key](const auto& held) { object[key] = held; }, value);
    }
    return object;
}

}  // namespace eng::platform
