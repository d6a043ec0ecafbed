/*
 * Turns the pool's element calls into subclass hooks, records the scene object's instance id on
 * initialization, and lets an element hand itself back through a callback that its pool supplies.
 */
#include "commons/pool/extendable/poolable_scene_object_base.h"

#include <utility>

#include "commons/pool/extendable/pool_not_ready_exception.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Pool::Extendable {

void PoolableSceneObjectBase::InitElement() {
    // Stored before the hook runs, because a subclass may read InstanceId() inside InitPoolable.
    instanceId = GetObject().InstanceId();
    InitPoolable();
}

void PoolableSceneObjectBase::SleepElement() {
    SleepPoolable();
}

void PoolableSceneObjectBase::WakeElement() {
    WakePoolable();
}

void PoolableSceneObjectBase::ResetElement() {
    ResetPoolable();
}

void PoolableSceneObjectBase::SelfRecycle() {
    if (!selfRecycleCallback)
        throw eng::ApplicationError("This poolable object is not self recycler enabled.");
    selfRecycleCallback(*this);
}

// SceneObjectPool calls this before InitElement, and only when it was given a callback itself;
// otherwise templateInstanceID stays 0.
void PoolableSceneObjectBase::SetSelfRecycler(SelfRecycleCallback callback, int templateInstanceID) {
    selfRecycleCallback = std::move(callback);
    this->templateInstanceID = templateInstanceID;
}

int PoolableSceneObjectBase::HashCode() const {
    if (IsDestroyRequested() || GetObject().IsDestroyRequested()) throw PoolNotReadyException();
    return GetObject().InstanceId();
}

bool PoolableSceneObjectBase::Equals(const PoolableSceneObjectBase* other) const {
    return other != nullptr && HashCode() == other->HashCode();
}

}  // namespace quellon::Commons::Pool::Extendable
