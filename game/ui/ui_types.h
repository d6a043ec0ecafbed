#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::ProjectInitializer::UI {

// The in-level panel and the dunk bars.
void RegisterUiTypes(eng::TypeRegistry& types);

}  // namespace quellon::ProjectInitializer::UI
