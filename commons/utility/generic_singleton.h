#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "commons/utility/generic_lock.h"

namespace quellon::Commons::Utility {

// Logs that the Initialize() of the single instance of `type` threw.
void ReportFailedInitialize(const std::type_info& type, const char* what);

// Lazily created single instance of T (which derives from GenericSingleton<T> and has a public
// parameterless constructor). The new object is published first and initialised after: an Initialize()
// that reads Instance() gets the object it is initialising. An Initialize() that throws is logged and
// its exception reaches the first reader (a bad content file still fails the run as bad content); the
// object stays published, uninitialised, and later reads get it without making or initialising another.
template <class T>
class GenericSingleton {
  public:
    static T* Instance() {
        return PublishedOnce(instance_, owner_, [](T& made) {
            // Through the base, so a subclass may keep its override non-public.
            GenericSingleton& created = made;
            if (created.initialized) return;
            try {
                created.Initialize();
            } catch (const std::exception& error) {
                ReportFailedInitialize(typeid(T), error.what());
                throw;
            }
            created.initialized = true;
        });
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
