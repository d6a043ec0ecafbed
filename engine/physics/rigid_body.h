#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_types.h"

namespace eng {

namespace detail {
struct BodyState;
}

// Puts its object under the physics simulation while active and enabled. Its shape is the solid
// colliders on its object and on children that have no rigid body of their own; trigger colliders
// among them move with it.
//
// Dynamic (not kinematic): gravity and forces move it, and after each fixed step its world pose is
// written to the transform; setting the transform between steps teleports it. Kinematic: it follows
// its transform, pushes dynamic bodies and is never pushed. Every setter may be called at any time,
// also inside contact callbacks; the change applies before the next fixed step.
class RigidBody final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    RigidBody() = default;
    ~RigidBody() override;

    bool IsKinematic() const { return isKinematic_; }
    // Either way the body starts at rest: a transform-driven kinematic body has no velocity to keep.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    Interpolation GetInterpolation() const { return interpolation_; }
    void SetInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }
    float Mass() const { return mass_; }
    // Throws ArgumentOutOfRangeError unless mass > 0.
    void SetMass(float mass);
    std::optional<FieldFault> Validate() const override;

    // Zero for a kinematic body and for one not in the simulation (inactive or disabled).
    Vec3 Velocity() const;
    // Ignored for a kinematic body.
    void SetVelocity(Vec3 velocity);
    // Radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    // Accumulates until the next fixed step, through the centre of mass (no turn); mass and fixed
    // step are read now. Ignored if the body is kinematic at that step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // `force` × (1 − d / radius) pushing from `centre` towards the body's position, d being the
    // distance between the two; nothing when d ≥ radius. A body at the centre is pushed up.
    void AddExplosionForce(float force, Vec3 centre, float radius, ForceMode mode = ForceMode::Force);

    // Where to draw the body: between its last two fixed steps by the game clock's progress for an
    // interpolating dynamic body, else (and once teleported) the transform's world pose.
    Vec3 InterpolatedPosition() const;
    Quat InterpolatedRotation() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    friend void RegisterPhysicsTypes(TypeRegistry& types);

    bool isKinematic_ = false;
    bool useGravity_ = true;
    Interpolation interpolation_ = Interpolation::None;
    float mass_ = 1.0f;
    Vec3 pendingVelocityChange_{0.0f, 0.0f, 0.0f};
    detail::BodyState* state_ = nullptr;
};

}  // namespace eng
