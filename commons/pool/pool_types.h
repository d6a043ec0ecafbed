/*
 * Declares the function that registers the pool components with a type registry.
 */
#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Pool {

void RegisterPoolTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Pool
