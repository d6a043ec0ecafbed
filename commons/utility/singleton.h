#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>

#include "commons/utility/generic_lock.h"
#include "commons/utility/singleton_base.h"

namespace quellon::Commons::Utility::Singleton {

// Lazily made single instance of a plain class T deriving from SingletonBase. The object is published
// before its Initialize() runs, so an Initialize() that reads Instance() gets the object itself.
template <class T>
class Singleton {
    static_assert(std::is_base_of_v<SingletonBase, T>, "T derives from SingletonBase");

  public:
    static T* Instance() {
        return PublishedOnce(instance_, owner_,
                             [](T& made) { static_cast<SingletonBase&>(made).Initialize(); });
    }

  private:
    static inline std::unique_ptr<T> owner_;
    static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace quellon::Commons::Utility::Singleton
