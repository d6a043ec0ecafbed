#pragma once

namespace eng {
class TypeRegistry;
}

namespace eng::ui {

// The widget types scenes and templates may hold.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace eng::ui
