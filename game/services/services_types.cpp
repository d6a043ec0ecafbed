#include "game/services/services_types.h"

#include "engine/data/type_registry.h"
#include "game/services/analytics_settings.h"

void RegisterServicesTypes(eng::TypeRegistry& types) {
    using quellon::Vantrel::Support::AnalyticsSettings;
    types.Asset<AnalyticsSettings>("quellon.Vantrel.Support.AnalyticsSettings")
        .Field("apiKey", &AnalyticsSettings::apiKey);
}
