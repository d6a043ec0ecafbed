#pragma once

#include <mutex>
#include <string>
#include <typeindex>

#include "commons/utility/generic_lock.h"
#include "engine/object/component.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"

namespace quellon::Commons::Utility::Singleton {

// Destruction requested for it, its object or a parent, or its scene unloading: still in memory until
// the end of the frame, but no longer the one to hand out.
bool OnItsWayOut(const eng::Component& component);
// The registered name of a component type without its namespace ("FPSDisplay"). Throws
// InvalidOperationError for a type that was never registered.
std::string ShortTypeName(std::type_index type);

// Takes the per-type lock unless this thread holds it already: creating the component runs its hooks,
// and a hook that reads the instance must not wait on its own caller.
template <class T>
class SingletonComponentLock {
  public:
    SingletonComponentLock() : owns_(!held_) {
        if (owns_) {
            GenericLock<T>::SyncLock.lock();
            held_ = true;
        }
    }
    ~SingletonComponentLock() {
        if (owns_) {
            held_ = false;
            GenericLock<T>::SyncLock.unlock();
        }
    }
    SingletonComponentLock(const SingletonComponentLock&) = delete;
    SingletonComponentLock& operator=(const SingletonComponentLock&) = delete;

  private:
    static inline thread_local bool held_ = false;
    bool owns_;
};

// The T in the loaded scenes that is not on its way out; when there is none, a new object named after
// T's short name, kept across scene loads, with a T on it. Call it holding SingletonComponentLock<T>.
template <class T>
T& FindOrCreateSingletonComponent() {
    for (T* candidate : eng::FindAll<T>()) {
        if (!OnItsWayOut(*candidate)) return *candidate;
    }
    eng::World& world = eng::World::Current();
    eng::SceneObject& object = world.CreateObject(ShortTypeName(typeid(T)));
    world.KeepAcrossSceneLoads(object);
    return *object.AddComponent<T>();
}

// The cached T while it is usable (not on its way out); null otherwise.
template <class T>
T* UsableInstance(const eng::Ref<T>& cache) {
    T* instance = cache.Get();
    return instance != nullptr && !OnItsWayOut(*instance) ? instance : nullptr;
}

// The cached T while it is usable; otherwise, under T's lock and checked again, the one found in the
// loaded scenes or made, which becomes the cached one.
template <class T>
T& UsableOrFoundInstance(eng::Ref<T>& cache) {
    if (T* instance = UsableInstance(cache)) return *instance;
    SingletonComponentLock<T> lock;
    if (UsableInstance(cache) == nullptr) cache = &FindOrCreateSingletonComponent<T>();
    return *cache.Get();
}

}  // namespace quellon::Commons::Utility::Singleton
