#include "game/services/analytics_settings.h"

#include "engine/data/data_error.h"
#include "platform/analytics/analytics_client.h"

namespace quellon::Vantrel::Support {

const std::string& AnalyticsSettings::CheckedApiKey() const {
    if (!apiKey.empty() && !eng::platform::AnalyticsClient::IsWellFormedApiKey(apiKey)) {
        throw eng::DataError(FILE, "/fields/apiKey",
                             "expected 32 lower-case hexadecimal characters, or an empty key to keep "
                             "events on this device");
    }
    return apiKey;
}

}  // namespace quellon::Vantrel::Support
