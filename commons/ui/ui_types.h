/*
 * Declares the function that adds UIFactory to a type registry.
 */
#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::UI {

void RegisterUiTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::UI
