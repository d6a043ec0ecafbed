/*
 * Sets up the platform's analytics client from a settings resource and forwards events to it.
 */
#include "game/services/analytics_controller.h"

#include "engine/data/catalogue.h"
#include "game/services/analytics_settings.h"
#include "platform/analytics/analytics_client.h"

void AnalyticsController::Initialize() {
    GenericSingleton::Initialize();
    // Loaded before the client is touched, so a malformed key leaves the client as it was.
    const auto settings = eng::Assets::Load<quellon::Vantrel::Support::AnalyticsSettings>(
        quellon::Vantrel::Support::AnalyticsSettings::RESOURCE_NAME);
    eng::platform::AnalyticsClient& client = eng::platform::AnalyticsClient::Instance();
    client.SetLoggingEnabled(true);
    client.SetSessionTrackingEnabled(true);
    // An empty key passes validation and is handed over as it is.
    client.Initialize(settings->apiKey);
}

void AnalyticsController::LogEvent(std::string_view eventName, std::optional<float> /*valueToSum*/,
                                   const eng::platform::AnalyticsParameters* parameters) {
    eng::platform::AnalyticsClient::Instance().LogEvent(eventName, parameters);
}
