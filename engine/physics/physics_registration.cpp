/*
 * Registers the physics enums and components with the type registry under their "eng." names,
 * binding field names to members.
 */
#include "engine/physics/physics_registration.h"

#include "engine/data/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng {

// Takes pointers to private members, which works because the classes name this function as a
// friend; a new class registered here needs the same friend line.
void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Enum<Interpolation>("eng.Interpolation",
                              {{"None", Interpolation::None}, {"Interpolate", Interpolation::Interpolate}});
    types.Enum<Axis>("eng.Axis", {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    types.Component<RigidBody>("eng.RigidBody")
        .Field("mass", &RigidBody::mass_)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("useGravity", &RigidBody::useGravity_)
        .Field("interpolation", &RigidBody::interpolation_);
    // The trigger flag and centre are members of the Collider base, which has no entry of its own,
    // so the three collider kinds list both again.
    types.Component<BoxCollider>("eng.BoxCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("size", &BoxCollider::size_);
    types.Component<SphereCollider>("eng.SphereCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("radius", &SphereCollider::radius_);
    types.Component<CapsuleCollider>("eng.CapsuleCollider")
        .Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace eng
