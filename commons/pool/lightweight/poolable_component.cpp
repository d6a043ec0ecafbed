/*
 * Switches a pooled component's scene object on and off around its use, and forwards parent,
 * position, rotation and scale calls to the object's transform. No transform value is kept here,
 * so the getters read the transform's current state and the setters change it directly.
 */
#include "commons/pool/lightweight/poolable_component.h"

#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace quellon::Commons::Pool::Lightweight {

// GetComponentItem calls this for reused and newly instantiated components alike, so both are
// switched on before they are handed out.
void PoolableComponent::PrepareForUse() {
    GetObject().SetActive(true);
}

// Pool::Put calls this before queueing, so a component is already switched off when TakeIdle can
// reach it.
void PoolableComponent::PrepareForPool() {
    GetObject().SetActive(false);
}

eng::Transform* PoolableComponent::Parent() const {
    return GetTransform().Parent();
}
void PoolableComponent::SetParent(eng::Transform* parent) {
    GetTransform().SetParent(parent);
}
eng::Vec3 PoolableComponent::Position() const {
    return GetTransform().Position();
}
void PoolableComponent::SetPosition(eng::Vec3 position) {
    GetTransform().SetPosition(position);
}
eng::Vec3 PoolableComponent::LocalPosition() const {
    return GetTransform().LocalPosition();
}
void PoolableComponent::SetLocalPosition(eng::Vec3 position) {
    GetTransform().SetLocalPosition(position);
}
eng::Quat PoolableComponent::Rotation() const {
    return GetTransform().Rotation();
}
void PoolableComponent::SetRotation(eng::Quat rotation) {
    GetTransform().SetRotation(rotation);
}
eng::Quat PoolableComponent::LocalRotation() const {
    return GetTransform().LocalRotation();
}
void PoolableComponent::SetLocalRotation(eng::Quat rotation) {
    GetTransform().SetLocalRotation(rotation);
}
eng::Vec3 PoolableComponent::LocalScale() const {
    return GetTransform().LocalScale();
}
void PoolableComponent::SetLocalScale(eng::Vec3 scale) {
    GetTransform().SetLocalScale(scale);
}

}  // namespace quellon::Commons::Pool::Lightweight
