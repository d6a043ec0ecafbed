#pragma once

#include <string>

#include "engine/data/asset.h"

namespace quellon::Vantrel::Support {

// Shipped configuration of the analytics client, resource "AnalyticsSettings".
class AnalyticsSettings : public eng::Asset {
  public:
    static constexpr const char* RESOURCE_NAME = "AnalyticsSettings";
    // Where the resource lives below the content root, for messages.
    static constexpr const char* FILE = "assets/AnalyticsSettings.asset.json";

    // The key, after checking it is empty or 32 lower-case hexadecimal characters; otherwise throws
    // DataError naming the file and the field (never the key itself).
    const std::string& CheckedApiKey() const;

    // Empty: events are only logged on this device.
    std::string apiKey;
};

}  // namespace quellon::Vantrel::Support
