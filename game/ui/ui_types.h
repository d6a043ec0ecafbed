#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::ProjectInitializer::UI {

// The window, the panels and their parts, and the dunk bars.
void RegisterUiTypes(eng::TypeRegistry& types);

}  // namespace quellon::ProjectInitializer::UI
