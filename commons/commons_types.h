#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons {

// Every type of the common library that scene and asset files may name.
void RegisterTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons
