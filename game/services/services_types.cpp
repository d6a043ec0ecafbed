/*
 * Declares the service layer's content types to the engine's type registry, pairing each C++ type
 * and registered member with a string name. The enum and the entry record are registered ahead of
 * the component whose list is made of them.
 */
#include "game/services/services_types.h"

#include "engine/data/type_registry.h"
#include "game/services/analytics_settings.h"
#include "game/services/inspector_parameter_holder.h"
#include "game/services/remote_loading_controller.h"

void RegisterServicesTypes(eng::TypeRegistry& types) {
    using quellon::Vantrel::Support::AnalyticsSettings;
    types.Asset<AnalyticsSettings>("quellon.Vantrel.Support.AnalyticsSettings")
        .Field("apiKey", &AnalyticsSettings::apiKey);

    using quellon::Vantrel::Support::Parameters::InspectorParameterHolder;
    using Entry = InspectorParameterHolder::InspectorExposedParameterHolder;
    // The names are listed by hand, so a new DataType needs a line here as well as a case in
    // MigrateEntry.
    types.Enum<Entry::DataType>(
        "quellon.Vantrel.Support.Parameters.InspectorParameterHolder.InspectorExposedParameterHolder."
        "DataType",
        {{"Float", Entry::DataType::Float},
         {"Int", Entry::DataType::Int},
         {"Double", Entry::DataType::Double},
         {"Long", Entry::DataType::Long},
         {"Bool", Entry::DataType::Bool},
         {"String", Entry::DataType::String}});
    // The names are literals: renaming a C++ member does not change the name registered for it.
    types
        .Record<Entry>(
            "quellon.Vantrel.Support.Parameters.InspectorParameterHolder.InspectorExposedParameterHolder")
        .Field("key", &Entry::key)
        .Field("type", &Entry::type)
        .Field("value", &Entry::value);
    types.Component<InspectorParameterHolder>("quellon.Vantrel.Support.Parameters.InspectorParameterHolder")
        .Field("parameters", &InspectorParameterHolder::parameters);
    // No fields are registered, because the controller's timings are compile-time constants and
    // its state is private.
    types.Component<quellon::Vantrel::Support::RemoteLoadingController>(
        "quellon.Vantrel.Support.RemoteLoadingController");
}
