/*
 * Keeps colliders and the physics world in step: enabling adds a collider, disabling removes it,
 * and setters report a change only while state_ is non-null. A value set outside the simulation is
 * just stored. Negative dimensions are refused in two ways: setters throw, while Validate returns
 * a fault naming the field.
 */
#include "engine/physics/collider.h"

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace eng {

namespace {

void RequireNotNegative(float value, const char* name) {
    // Negating the comparison also rejects NaN, which a plain value < 0 would let through; zero
    // passes.
    if (!(value >= 0.0f))
        throw ArgumentOutOfRangeError(name, std::string("A collider's ") + name + " must not be negative.");
}

std::optional<FieldFault> NegativeFault(float value, const char* field) {
    if (value >= 0.0f) return std::nullopt;
    return FieldFault{std::string("/") + field,
                      std::string("a collider's ") + field + " must not be negative"};
}

}  // namespace

std::optional<FieldFault> BoxCollider::Validate() const {
    if (size_.x >= 0.0f && size_.y >= 0.0f && size_.z >= 0.0f) return std::nullopt;
    return FieldFault{"/size", "a box collider's sides must not be negative"};
}

std::optional<FieldFault> SphereCollider::Validate() const {
    return NegativeFault(radius_, "radius");
}

std::optional<FieldFault> CapsuleCollider::Validate() const {
    // Radius is checked first, so when both are bad only the radius is reported.
    if (auto fault = NegativeFault(radius_, "radius")) return fault;
    return NegativeFault(height_, "height");
}

// PhysicsWorld::Current() must still be usable when a collider holding a state_ is destroyed.
Collider::~Collider() {
    // Freed without its disable hook (the world shutting down): leave the simulation all the same.
    if (state_ != nullptr) PhysicsWorld::Current().Remove(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again costs no physics update.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (state_ != nullptr) PhysicsWorld::Current().Changed(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (state_ != nullptr) PhysicsWorld::Current().Changed(*this);
}

// Searches this object first, then its ancestors, so the nearest body wins. A body whose own
// state_ is null is passed over, and one further up may be returned instead.
RigidBody* Collider::AttachedRigidBody() const {
    if (state_ == nullptr) return nullptr;
    for (const SceneObject* object = &GetObject(); object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body != nullptr && body->state_ != nullptr) return body;
        }
    }
    return nullptr;
}

void BoxCollider::SetSize(Vec3 size) {
    // All three sides are checked before the assignment, so a throw leaves the old size whole.
    RequireNotNegative(size.x, "size");
    RequireNotNegative(size.y, "size");
    RequireNotNegative(size.z, "size");
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    RequireNotNegative(radius, "radius");
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    RequireNotNegative(radius, "radius");
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    RequireNotNegative(height, "height");
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    direction_ = direction;
    ShapeChanged();
}

}  // namespace eng
