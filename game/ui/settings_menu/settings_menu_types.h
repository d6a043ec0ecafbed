/*
 * Declares one function taking the engine's type registry, which is only forward-declared here.
 */
#pragma once

namespace eng {
class TypeRegistry;
}

namespace Sorrel::Visual::UI {

void RegisterSettingsMenuTypes(eng::TypeRegistry& types);

}  // namespace Sorrel::Visual::UI
