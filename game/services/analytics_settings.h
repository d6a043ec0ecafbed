#pragma once

#include <optional>
#include <string>

#include "engine/data/asset.h"

namespace quellon::Vantrel::Support {

// Shipped configuration of the analytics client, resource "AnalyticsSettings".
class AnalyticsSettings : public eng::Asset {
  public:
    static constexpr const char* RESOURCE_NAME = "AnalyticsSettings";

    // The key must be empty or 32 lower-case hexadecimal characters. The fault never quotes the key.
    std::optional<eng::FieldFault> Validate() const override;

    // Empty: events are only logged on this device.
    std::string apiKey;
};

}  // namespace quellon::Vantrel::Support
