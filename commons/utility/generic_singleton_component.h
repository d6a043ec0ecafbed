#pragma once

#include "commons/utility/singleton_component_lookup.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/world.h"

namespace quellon::Commons::Utility::Singleton {

// A scene component T (deriving from GenericSingletonComponent<T>) of which the game keeps one. The
// getter takes the one in the loaded scenes or makes it on an object of its own that outlives every
// scene load, and initialises it on first use. A T created while the instance is set destroys its own
// object at once; only the getter sets the instance, so two T placed in scenes before anyone asked both
// run InitializeOnAwake().
template <class T>
class GenericSingletonComponent : public eng::Component {
  public:
    // The flag is set before Initialize() runs, so an Initialize() that reads Instance() gets the object
    // without initialising it again.
    static T* Instance() {
        T& instance = UsableOrFoundInstance(instance_);
        GenericSingletonComponent& base = instance;
        if (!base.initialized_) {
            base.initialized_ = true;
            base.Initialize();
        }
        return &instance;
    }

    bool Initialized() const { return initialized_; }

    // A component earlier in the same scene file may have read the instance before this one's hooks
    // ran, making this the instance already: that one stays.
    void OnCreate() final {
        const T* instance = UsableInstance(instance_);
        if (instance != nullptr && instance != this) {
            eng::World::Current().Destroy(GetObject());
            return;
        }
        InitializeOnAwake();
    }

  protected:
    virtual void Initialize() {}
    virtual void InitializeOnAwake() {}

  private:
    static inline eng::Ref<T> instance_;
    bool initialized_ = false;
};

}  // namespace quellon::Commons::Utility::Singleton
