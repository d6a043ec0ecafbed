#pragma once

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_types.h"

namespace eng {

namespace detail {
struct ColliderState;
}

// A shape in the physics world while active and enabled. It belongs to the nearest rigid body on its
// object or above it; without one it is static. Sizes are in the object's local space and take the
// transform's world scale when the shape is built (scaling later does not resize it).
//
// A trigger never pushes: it reports OnTriggerEnter on both sides in the first fixed step in which
// its shape really overlaps another collider (exact shapes, not bounding boxes), provided at least one
// side has a rigid body (kinematic counts). Two triggers pair too. Solid colliders report
// OnCollisionEnter when they begin to touch and one side is a dynamic body.
class Collider : public Component {
  public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    // Applies before the next fixed step; callbacks already due in this step are still delivered.
    void SetTrigger(bool trigger);
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);

    // The body this collider moves with; null for a static collider or one not in the simulation.
    RigidBody* AttachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() = default;
    // Sizes changed: rebuild the shape before the next step.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsTypes(TypeRegistry& types);

    bool isTrigger_ = false;
    Vec3 center_{0.0f, 0.0f, 0.0f};
    detail::ColliderState* state_ = nullptr;
};

class BoxCollider final : public Collider {
  public:
    bool HasFrameHooks() const override { return false; }
    Vec3 Size() const { return size_; }
    // Each side ≥ 0.
    void SetSize(Vec3 size);
    std::optional<FieldFault> Validate() const override;

  private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsTypes(TypeRegistry& types);
    Vec3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider final : public Collider {
  public:
    bool HasFrameHooks() const override { return false; }
    float Radius() const { return radius_; }
    // ≥ 0.
    void SetRadius(float radius);
    std::optional<FieldFault> Validate() const override;

  private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsTypes(TypeRegistry& types);
    float radius_ = 0.5f;
};

// Height is the whole length, end caps included; one shorter than 2 × radius is a sphere.
class CapsuleCollider final : public Collider {
  public:
    bool HasFrameHooks() const override { return false; }
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis direction);
    std::optional<FieldFault> Validate() const override;

  private:
    friend class PhysicsWorld;
    friend void RegisterPhysicsTypes(TypeRegistry& types);
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace eng
