#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::platform {

using AnalyticsValue = std::variant<int, bool, std::string>;
// Kept in insertion order: services show the parameters in the order the game gave them.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// One JSON object, keys in the parameters' order.
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);

}  // namespace eng::platform
