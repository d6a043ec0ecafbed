#pragma once

#include <type_traits>

#include "commons/utility/singleton_component_base.h"
#include "commons/utility/singleton_component_lookup.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility::Singleton {

// The single T (a scene component deriving from SingletonComponentBase), taken from the loaded scenes
// or made on an object of its own that outlives every scene load; initialised on first use. Unlike
// GenericSingletonComponent, T itself does nothing about duplicates.
template <class T>
class SingletonComponent {
    static_assert(std::is_base_of_v<SingletonComponentBase, T>, "T derives from SingletonComponentBase");

  public:
    // The flag is set before Initialize() runs, so an Initialize() that reads Instance() gets the object
    // without initialising it again.
    static T* Instance() {
        T& instance = UsableOrFoundInstance(instance_);
        SingletonComponentBase& base = instance;
        if (!base.initialized) {
            base.initialized = true;
            base.Initialize();
        }
        return &instance;
    }

  private:
    static inline eng::Ref<T> instance_;
};

}  // namespace quellon::Commons::Utility::Singleton
