#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Player {

// The player entity component that player templates carry.
void RegisterPlayerTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Player
