#pragma once

#include <mutex>

namespace quellon::Commons::Utility {

// One mutex per type, shared by everything that needs to guard that type's one-time setup.
template <class T>
struct GenericLock {
    static inline std::mutex SyncLock;
};

}  // namespace quellon::Commons::Utility
