#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace quellon::Commons::Utility {

// One mutex per type, shared by everything that needs to guard that type's one-time setup.
template <class T>
struct GenericLock {
    static inline std::mutex SyncLock;
};

// The one T, made on first use under T's lock and published before `initialize` runs on it, so an
// initialisation that reads the instance gets the object it is initialising.
template <class T, class Initialize>
T* PublishedOnce(std::atomic<T*>& instance, std::unique_ptr<T>& owner, Initialize initialize) {
    T* found = instance.load(std::memory_order_acquire);
    if (found != nullptr) return found;
    std::lock_guard<std::mutex> lock(GenericLock<T>::SyncLock);
    found = instance.load(std::memory_order_relaxed);
    if (found == nullptr) {
        owner = std::make_unique<T>();
        found = owner.get();
        instance.store(found, std::memory_order_release);
        initialize(*found);
    }
    return found;
}

}  // namespace quellon::Commons::Utility
