#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "commons/pool/extendable/pool_backoff_engine.h"
#include "commons/pool/extendable/pool_not_ready_exception.h"
#include "commons/pool/extendable/pool_overcapacity_exception.h"
#include "commons/pool/extendable/pool_parameters.h"
#include "commons/pool/extendable/pool_queue.h"

namespace quellon::Commons::Pool::Extendable {

// A bounded set of reusable elements (T derives from IPoolable): at most maxCapacity exist, idle ones
// wait asleep in a ring queue, and idle ones above max are destroyed over time by Refresh. The pool
// owns every element it made until it destroys it; handing one out does not give it away.
template <class T>
class PoolBase {
  public:
    PoolBase(PoolParameters parameters, BackOffPredicateType backOffPredicate = nullptr)
        : parameters(parameters),
          hasBeenSetup(parameters.maxCapacity >= parameters.max && parameters.max > 0 &&
                       parameters.max >= parameters.min),
          queue(parameters.maxCapacity),
          backoffEngine(std::move(backOffPredicate), [this] { Destroy(queue.Dequeue()); }) {}
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase() = default;

    // Makes min elements up front. Each is initialised when made and once more here (InitElement runs
    // twice for a buffered element), then put to sleep.
    virtual void BufferElements() {
        if (!hasBeenSetup) throw PoolNotReadyException();
        for (unsigned i = 0; i < parameters.min; ++i) {
            T* element = CreateNew();
            element->InitElement();
            element->SleepElement();
        }
    }

    // Takes every element back (last handed out first), then destroys them all.
    virtual void ClearElements() {
        for (std::size_t i = activeObjects.size(); i-- > 0;) {
            if (i < activeObjects.size()) Recycle(activeObjects[i]);
        }
        activeObjects.clear();
        queue.Clear();
        const std::vector<T*> owned = poolObjects;
        for (std::size_t i = owned.size(); i-- > 0;)
            Destroy(owned[i]);
        poolObjects.clear();
    }

    // Ignores an element the pool does not own. This base form does not check that it is handed out,
    // so recycling an element twice queues it twice.
    virtual void Recycle(T* element) {
        if (!Owns(element)) return;
        const auto active = std::find(activeObjects.begin(), activeObjects.end(), element);
        if (active != activeObjects.end()) activeObjects.erase(active);
        element->ResetElement();
        element->SleepElement();
        queue.Enqueue(element);
        isOverMax = queue.Count() > parameters.max;
    }

    // Destroys idle surplus at the pace of the back-off predicate; the owner calls it every frame.
    virtual void Refresh(float deltaTime) {
        if (!isOverMax) return;
        backoffEngine.Refresh(deltaTime, [this] { return isOverMax = queue.Count() > parameters.max; });
    }

    // An idle element, or a new one while fewer than maxCapacity exist.
    virtual T* Next() {
        if (queue.IsEmpty()) {
            if (Total() == parameters.maxCapacity) throw PoolOvercapacityException();
            CreateNew();
        }
        T* element = queue.Dequeue();
        backoffEngine.Reset();
        if (parameters.willWakeUpNextElement) element->WakeElement();
        activeObjects.push_back(element);
        return element;
    }

    std::size_t Total() const { return poolObjects.size(); }
    std::size_t Available() const { return queue.Count(); }
    // Below 0 when a double recycle queued an element twice.
    std::ptrdiff_t InUse() const {
        return static_cast<std::ptrdiff_t>(Total()) - static_cast<std::ptrdiff_t>(Available());
    }
    bool IsOverMax() const { return isOverMax; }
    bool HasBeenSetup() const { return hasBeenSetup; }
    const PoolParameters& Parameters() const { return parameters; }
    const std::vector<T*>& ActiveObjects() const { return activeObjects; }
    const PoolQueue<T*>& Queue() const { return queue; }

  protected:
    // Makes an element, initialises it, owns it and queues it.
    virtual T* CreateNew() = 0;
    // Forgets the element and frees it.
    virtual void Destroy(T* element) = 0;

    bool Owns(const T* element) const {
        return std::find(poolObjects.begin(), poolObjects.end(), element) != poolObjects.end();
    }
    void Forget(const T* element) {
        const auto owned = std::find(poolObjects.begin(), poolObjects.end(), element);
        if (owned != poolObjects.end()) poolObjects.erase(owned);
    }
    bool IsHandedOut(const T* element) const {
        return std::find(activeObjects.begin(), activeObjects.end(), element) != activeObjects.end();
    }

    PoolParameters parameters;
    bool hasBeenSetup;
    PoolQueue<T*> queue;
    // In creation order.
    std::vector<T*> poolObjects;
    std::vector<T*> activeObjects;
    bool isOverMax = false;
    PoolBackoffEngine backoffEngine;
};

}  // namespace quellon::Commons::Pool::Extendable
