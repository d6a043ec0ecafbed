#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "commons/pool/extendable/pool_base.h"

namespace quellon::Commons::Pool::Extendable {

// Pools plain objects (T an IPoolable made with no arguments). Recycling is the base form: an element
// recycled twice sits in the idle queue twice and can be handed out to two users at once.
template <class T>
class PureObjectPool : public PoolBase<T> {
  public:
    using PoolBase<T>::PoolBase;

  protected:
    T* CreateNew() override {
        T* element = storage.emplace_back(std::make_unique<T>()).get();
        element->InitElement();
        this->poolObjects.push_back(element);
        this->queue.Enqueue(element);
        return element;
    }

    // Forgets the element. Its memory goes with it unless the idle queue still holds a second entry of
    // it (a double recycle): that one stays valid for whoever gets it, until the pool goes.
    void Destroy(T* element) override {
        this->Forget(element);
        if (this->queue.Holds(element)) return;
        const auto owned =
            std::find_if(storage.begin(), storage.end(),
                         [element](const std::unique_ptr<T>& held) { return held.get() == element; });
        if (owned != storage.end()) storage.erase(owned);
    }

  private:
    std::vector<std::unique_ptr<T>> storage;
};

}  // namespace quellon::Commons::Pool::Extendable
