#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Vantrel {

// Every type that scene and asset files may name: the engine's, the common library's and the game's.
void RegisterAllTypes(eng::TypeRegistry& types);

}  // namespace quellon::Vantrel
