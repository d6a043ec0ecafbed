/*
 * Passes a body's settings and velocities to its Bullet body and gathers forces for the next step.
 * Enabling and disabling join and leave the physics world. A null state_ means the body is not in
 * the simulation: the setters then still keep their value but have no change to report. The
 * interpolated getters blend the last two poses the simulation wrote, as long as the transform
 * still holds the newer one.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"

namespace eng {

RigidBody::~RigidBody() {
    // Freed without its disable hook (the world shutting down): leave the simulation all the same.
    if (state_ != nullptr) PhysicsWorld::Current().Remove(*this);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void RigidBody::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    // Setting the same value again must return here, or it would stop a moving body.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (state_ == nullptr) return;
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    PhysicsWorld::Current().Changed(*this);
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    if (state_ != nullptr) PhysicsWorld::Current().Changed(*this);
}

void RigidBody::SetMass(float mass) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negatives.
    if (!(mass > 0.0f)) throw ArgumentOutOfRangeError("mass", "A rigid body's mass must be above 0.");
    mass_ = mass;
    if (state_ != nullptr) PhysicsWorld::Current().Changed(*this);
}

std::optional<FieldFault> RigidBody::Validate() const {
    if (mass_ > 0.0f) return std::nullopt;
    return FieldFault{"/mass", "a rigid body's mass must be above 0"};
}

Vec3 RigidBody::Velocity() const {
    if (state_ == nullptr || isKinematic_) return kZero3;
    return FromBullet(state_->body->getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (state_ == nullptr || isKinematic_) return;
    state_->body->setLinearVelocity(ToBullet(velocity));
}

Vec3 RigidBody::AngularVelocity() const {
    if (state_ == nullptr || isKinematic_) return kZero3;
    return FromBullet(state_->body->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (state_ == nullptr || isKinematic_) return;
    state_->body->setAngularVelocity(ToBullet(velocity));
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    const float step = Time::FixedDelta();
    switch (mode) {
        case ForceMode::Force:
            // Force 10 on mass 2 with a step of 0.02 adds 0.1 to the velocity; as an Impulse it
            // would add 5, whatever the step.
            pendingVelocityChange_ += force * (step / mass_);
            break;
        case ForceMode::Acceleration:
            pendingVelocityChange_ += force * step;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void RigidBody::AddExplosionForce(float force, Vec3 centre, float radius, ForceMode mode) {
    const Vec3 offset = GetTransform().Position() - centre;
    const float distance = Length(offset);
    // Past this test the radius is above 0, since a distance is never negative, so the division
    // below is defined. Force 100 with radius 4 at distance 1 pushes with 75.
    if (!(distance < radius)) return;
    // Too close to the centre the offset gives no usable direction, and dividing by a zero length
    // would give NaN.
    const Vec3 direction = distance > 1e-6f ? offset / distance : kUp;
    AddForce(direction * (force * (1.0f - distance / radius)), mode);
}

Vec3 RigidBody::InterpolatedPosition() const {
    const Vec3 now = GetTransform().Position();
    // A transform that differs from the written pose was moved since, so blending would draw the
    // body back along a path it has left.
    if (state_ == nullptr || isKinematic_ || interpolation_ == Interpolation::None || !state_->hasWritten ||
        now != state_->writtenPosition) {
        return now;
    }
    // From x = 2 to x = 3 at alpha 0.25 this gives 2.25, so the drawn body trails its latest step.
    return LerpUnclamped(state_->previousPosition, state_->writtenPosition,
                         PhysicsWorld::Current().InterpolationAlpha());
}

Quat RigidBody::InterpolatedRotation() const {
    const Quat now = GetTransform().Rotation();
    // Compared apart from the position: a body that was only moved still blends its rotation.
    if (state_ == nullptr || isKinematic_ || interpolation_ == Interpolation::None || !state_->hasWritten ||
        now != state_->writtenRotation) {
        return now;
    }
    return SlerpUnclamped(state_->previousRotation, state_->writtenRotation,
                          PhysicsWorld::Current().InterpolationAlpha());
}

}  // namespace eng
