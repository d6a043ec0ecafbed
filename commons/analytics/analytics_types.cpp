/*
 * Enters the distributor component in the type registry under a full string name, separate from
 * its C++ type name.
 */
#include "commons/analytics/analytics_types.h"

#include "commons/analytics/general_analytics_distributor.h"
#include "engine/data/type_registry.h"

namespace quellon::Commons::Analytics {

void RegisterAnalyticsTypes(eng::TypeRegistry& types) {
    types.Component<GeneralAnalyticsDistributor>("quellon.Commons.Analytics.GeneralAnalyticsDistributor");
}

}  // namespace quellon::Commons::Analytics
