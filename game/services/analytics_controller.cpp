#include "game/services/analytics_controller.h"

#include "engine/data/catalogue.h"
#include "game/services/analytics_settings.h"

void AnalyticsController::Initialize() {
    GenericSingleton::Initialize();
    const auto settings = eng::Assets::Load<quellon::Vantrel::Support::AnalyticsSettings>(
        quellon::Vantrel::Support::AnalyticsSettings::RESOURCE_NAME);
    const std::string& apiKey = settings->CheckedApiKey();
    client = &eng::platform::AnalyticsClient::Instance();
    client->SetLoggingEnabled(true);
    client->SetSessionTrackingEnabled(true);
    client->Initialize(apiKey);
}

void AnalyticsController::LogEvent(std::string_view eventName, std::optional<float> /*valueToSum*/,
                                   const eng::platform::AnalyticsParameters* parameters) {
    // Before the controller exists the event still reaches the client, one that was never set up.
    eng::platform::AnalyticsClient& target = client != nullptr ? *client : eng::platform::AnalyticsClient::Instance();
    target.LogEvent(eventName, parameters);
}
