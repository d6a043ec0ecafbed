#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "commons/utility/generic_lock.h"

namespace quellon::Commons::Utility {

// Lazily created single instance of T (which derives from GenericSingleton<T> and has a public
// parameterless constructor). Initialize() runs once, right after construction, before anyone sees it.
template <class T>
class GenericSingleton {
  public:
    static T* Instance() {
        T* instance = instance_.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard<std::mutex> lock(GenericLock<T>::SyncLock);
            instance = instance_.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                owner_ = std::make_unique<T>();
                // Through the base, so a subclass may keep its override non-public.
                GenericSingleton& created = *owner_;
                if (!created.initialized) {
                    created.Initialize();
                    created.initialized = true;
                }
                instance = owner_.get();
                instance_.store(instance, std::memory_order_release);
            }
        }
        return instance;
    }

    GenericSingleton(const GenericSingleton&) = delete;
    GenericSingleton& operator=(const GenericSingleton&) = delete;
    virtual ~GenericSingleton() = default;

  protected:
    GenericSingleton() = default;

    virtual void Initialize() {}

    bool initialized = false;

  private:
    static inline std::unique_ptr<T> owner_;
    static inline std::atomic<T*> instance_{nullptr};
};

}  // namespace quellon::Commons::Utility
