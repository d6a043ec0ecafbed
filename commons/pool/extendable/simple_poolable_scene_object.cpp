/*
 * A poolable whose sleep step deactivates its scene object and whose equality rests on an id
 * copied at initialization.
 */
#include "commons/pool/extendable/simple_poolable_scene_object.h"

#include "engine/object/scene_object.h"

namespace quellon::Commons::Pool::Extendable {

int SimplePoolableSceneObject::HashCode() const {
    // Unsigned, so the multiplication wraps instead of overflowing.
    const unsigned mixed = static_cast<unsigned>(PoolableSceneObjectBase::HashCode()) * 397u;
    // With both ids 2, 2 * 397 = 794, and 794 ^ 2 = 792.
    return static_cast<int>(mixed ^ static_cast<unsigned>(instanceID));
}

// Compares stored ids, so unlike HashCode() it doesn't throw for an object being destroyed; null
// or an unrelated type fails the cast and gives false.
bool SimplePoolableSceneObject::Equals(const PoolableSceneObjectBase* other) const {
    const auto* simple = dynamic_cast<const SimplePoolableSceneObject*>(other);
    return simple != nullptr && simple->instanceID == instanceID;
}

void SimplePoolableSceneObject::InitPoolable() {
    instanceID = InstanceId();
}

void SimplePoolableSceneObject::SleepPoolable() {
    GetObject().SetActive(false);
}

}  // namespace quellon::Commons::Pool::Extendable
