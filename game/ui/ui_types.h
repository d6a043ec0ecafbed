#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::ProjectInitializer::UI {

// The window, the panels and their parts, and the dunk bars.
void RegisterUiTypes(eng::TypeRegistry& types);
// The result screens, their pop-ups, the loading cover and the store panel.
void RegisterResultPanelTypes(eng::TypeRegistry& types);

}  // namespace quellon::ProjectInitializer::UI
