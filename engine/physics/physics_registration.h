#pragma once

namespace eng {

class TypeRegistry;

// "eng.RigidBody", "eng.BoxCollider", "eng.SphereCollider", "eng.CapsuleCollider" and their enums.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace eng
