#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Analytics {

// Makes the analytics distributor placeable in scene files. AnalyticsProviderBase is abstract: each
// concrete provider registers its own type.
void RegisterAnalyticsTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Analytics
