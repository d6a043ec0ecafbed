#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "commons/pool/lightweight/poolable.h"
#include "engine/core/errors.h"
#include "engine/data/instantiate.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"

namespace quellon::Commons::Pool::Lightweight {

// The game's one lightweight pool: per key, a queue of idle objects. Plain objects are shared with
// whoever takes them; scene components stay owned by their scene, so the keys of those made in a level
// are listed in poolsToBeDestroyedWithLevel and forgotten once the level is gone.
class Pool final : public eng::Component {
  public:
    // The pool in the loaded scenes, or nullptr when there is none. The first access from a pool also
    // subscribes it to the level's destruction; subscribers before it (the level system) have already
    // begun setting up the next level when it forgets its level pools.
    static Pool* Instance();

    bool HasFrameHooks() const override { return false; }

    // An idle object of the key, or a new T when the key has none.
    template <class T>
    std::shared_ptr<T> GetItem(const std::string& key) {
        static_assert(!std::is_base_of_v<eng::Component, T>, "scene components come from GetComponentItem");
        std::shared_ptr<T> item;
        if (Idle head = TakeIdle(key); head.object != nullptr) {
            if constexpr (std::is_polymorphic_v<T>) item = std::dynamic_pointer_cast<T>(head.object);
            if (item == nullptr) throw eng::InvalidCastError(NotOfType(key));
        } else {
            item = std::make_shared<T>();
        }
        if constexpr (std::is_base_of_v<IPoolable, T>) item->PrepareForUse();
        return item;
    }

    // An idle component of the key, or T on a new instance of the template named key.
    template <class T>
    T* GetComponentItem(const std::string& key) {
        static_assert(std::is_base_of_v<eng::Component, T> && std::is_base_of_v<IPoolable, T>);
        if (Idle head = TakeIdle(key); head.object != nullptr) {
            T* item = dynamic_cast<T*>(head.object.get());
            if (item == nullptr) throw eng::InvalidCastError(NotOfType(key));
            item->PrepareForUse();
            return item;
        }
        T* item = eng::Instantiate(key).GetComponent<T>();
        if (item == nullptr) throw eng::InvalidCastError(NotOfType(key));
        item->Initialize();
        item->PrepareForUse();
        return item;
    }

    // Ignores anything that is not an IPoolable.
    template <class T>
    void AddToPool(std::shared_ptr<T> object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto poolable = std::dynamic_pointer_cast<IPoolable>(std::move(object))) {
                Put({std::move(poolable), {}});
            }
        }
    }
    void AddToPool(eng::Component& component);

    // Forgets the key's queue; the objects in it are not destroyed.
    void InvalidatePool(const std::string& key);

    // Idle objects under the key; none for a key without a queue.
    std::size_t IdleCount(const std::string& key) const;
    bool HasQueue(const std::string& key) const { return pool.find(key) != pool.end(); }

    std::vector<std::string> poolsToBeDestroyedWithLevel;

  private:
    // A plain object owned through `object`, or a component: then `object` does not own it and
    // `component` says whether it is still there.
    struct Idle {
        std::shared_ptr<IPoolable> object;
        eng::WeakObject component;
    };

    // The head of the key's queue (made empty for a new key), skipping components freed meanwhile.
    Idle TakeIdle(const std::string& key);
    void Put(Idle idle);
    void LevelDestroyed();
    static std::string NotOfType(const std::string& key);

    static eng::Ref<Pool> instance;
    static std::mutex SyncLock;

    std::unordered_map<std::string, std::deque<Idle>> pool;
    eng::Subscription levelDestroyed;
};

}  // namespace quellon::Commons::Pool::Lightweight
