#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Levels {

// The start-up scenes component and the level scene list asset.
void RegisterLevelTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Levels
