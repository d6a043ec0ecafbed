/*
 * Stores position, rotation and scale relative to the parent and derives the world values from
 * them on request. The local setters only write a field, while the world getters and setters go
 * through the parent chain. Since the parent is found through the owning scene object, world calls
 * need the transform to be attached to one.
 */
#pragma once

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace eng {

// Placement of a scene object, always its first component. The hierarchy itself lives on
// SceneObject (which owns its children); this class reads and writes local and world placement.
class Transform final : public Component {
  public:
    // The World also returns early when asked to activate a transform, so its enable state is
    // never set and IsActiveAndEnabled() reads false even on an active object.
    bool HasFrameHooks() const override { return false; }
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) { localRotation_ = rotation; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vec3 LossyScale() const;

    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    int ChildCount() const;
    Transform* Child(int index) const;
    int SiblingIndex() const;
    void SetAsLastSibling();

    Vec3 Forward() const { return Rotate(Rotation(), kForward); }
    Vec3 Right() const { return Rotate(Rotation(), kRight); }
    Vec3 Up() const { return Rotate(Rotation(), kUp); }
    void LookAt(Vec3 target, Vec3 worldUp = kUp);

    Mat4 LocalMatrix() const { return TRS(localPosition_, localRotation_, localScale_); }
    Mat4 LocalToWorld() const;
    // Rebuilt and inverted on each call; code converting many points can keep the matrix.
    Mat4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    Vec3 TransformPoint(Vec3 point) const { return eng::TransformPoint(LocalToWorld(), point); }
    Vec3 InverseTransformPoint(Vec3 point) const { return eng::TransformPoint(WorldToLocal(), point); }
    // Applies rotation only. With no parent, no rotation, position (10, 0, 0) and scale 2, the
    // point (1, 0, 0) maps to (12, 0, 0), but the direction (1, 0, 0) is unchanged.
    Vec3 TransformDirection(Vec3 direction) const { return Rotate(Rotation(), direction); }
    Vec3 InverseTransformDirection(Vec3 direction) const { return Rotate(Inverse(Rotation()), direction); }

  private:
    // These defaults place a new object exactly at its parent.
    Vec3 localPosition_{0.0f, 0.0f, 0.0f};
    Quat localRotation_ = kIdentity;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace eng
