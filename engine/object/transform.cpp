/*
 * Converts between the stored local placement and world placement by recursing through the parents
 * up to the root. Nothing is cached, so a world read costs more the deeper the object sits, and a
 * change to a parent shows at once in its descendants. World setters convert through the current
 * parent and store only local values. Hierarchy calls are passed on to the owning scene object.
 */
#include "engine/object/transform.h"

#include "engine/object/scene_object.h"

namespace eng {

Vec3 Transform::LocalEulerAngles() const {
    return eng::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Euler(degrees);
}

Mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    // The local position is a point in the parent's space, so the parent's rotation and scale
    // affect it too.
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = Parent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
    const Transform* parent = Parent();
    // Takes the parent's rotation out from the left, undoing the product in Rotation(). About one
    // shared axis, a world 120 degrees under a parent at 90 stores 30.
    localRotation_ = parent != nullptr ? Inverse(parent->Rotation()) * rotation : rotation;
}

Vec3 Transform::EulerAngles() const {
    return eng::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(Euler(degrees));
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

Transform* Transform::Parent() const {
    SceneObject* parent = GetObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    GetObject().SetParent(parent != nullptr ? &parent->GetObject() : nullptr, keepWorldPlacement);
}

int Transform::ChildCount() const {
    return GetObject().ChildCount();
}

Transform* Transform::Child(int index) const {
    SceneObject* child = GetObject().Child(index);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

int Transform::SiblingIndex() const {
    return GetObject().SiblingIndex();
}
void Transform::SetAsLastSibling() {
    GetObject().SetAsLastSibling();
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 direction = target - Position();
    // A target at the object's own position gives no direction to face, so the rotation is kept.
    if (SqrLength(direction) > 0.0f) SetRotation(LookRotation(direction, worldUp));
}

}  // namespace eng
