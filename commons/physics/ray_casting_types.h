#pragma once

namespace eng {
class TypeRegistry;
}

namespace quellon::Commons::Physics::RayCasting {

// The two ray probes.
void RegisterRayCastingTypes(eng::TypeRegistry& types);

}  // namespace quellon::Commons::Physics::RayCasting
