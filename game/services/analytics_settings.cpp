/*
 * Accepts an API key that is empty or that the analytics client itself finds well formed.
 */
#include "game/services/analytics_settings.h"

#include "platform/analytics/analytics_client.h"

namespace quellon::Vantrel::Support {

std::optional<eng::FieldFault> AnalyticsSettings::Validate() const {
    // Empty is tested separately, so the outcome doesn't depend on the client's check.
    if (apiKey.empty() || eng::platform::AnalyticsClient::IsWellFormedApiKey(apiKey)) return std::nullopt;
    return eng::FieldFault{"/apiKey",
                           "expected 32 lower-case hexadecimal characters, or an empty key to keep events on "
                           "this device"};
}

}  // namespace quellon::Vantrel::Support
