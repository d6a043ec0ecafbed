/*
 * Keeps idle objects in one first-in, first-out queue per key. Put prepares an object and appends
 * it; TakeIdle removes from the front, and the item getters create a new object when it comes back
 * empty. Instance finds the pool in the world, caches it and ties the listed keys to the level's
 * destruction.
 */
#include "commons/pool/lightweight/pool.h"

#include <utility>

#include "commons/levels/level_events.h"
#include "engine/object/world.h"

namespace quellon::Commons::Pool::Lightweight {

eng::Ref<Pool> Pool::instance;
std::mutex Pool::SyncLock;

Pool* Pool::Instance() {
    std::lock_guard lock(SyncLock);
    if (Pool* cached = instance.Get()) return cached;
    Pool* found = eng::World::Exists() ? eng::FindFirst<Pool>() : nullptr;
    instance = found;
    // A repeated lookup can find a pool that has already subscribed; the test keeps LevelDestroyed
    // from being registered twice.
    if (found != nullptr && !found->levelDestroyed.Active()) {
        found->levelDestroyed = Levels::LevelEvents::OnLevelDestroyed.Subscribe(
            [found](int) { found->LevelDestroyed(); }, found->Weak());
    }
    return found;
}

void Pool::AddToPool(eng::Component& component) {
    auto* poolable = dynamic_cast<IPoolable*>(&component);
    if (poolable == nullptr) return;
    // Not owning: the component's scene frees it.
    Put({std::shared_ptr<IPoolable>(std::shared_ptr<void>(), poolable), component.Weak()});
}

void Pool::InvalidatePool(const std::string& key) {
    pool.erase(key);
}

std::size_t Pool::IdleCount(const std::string& key) const {
    const auto found = pool.find(key);
    return found != pool.end() ? found->second.size() : 0;
}

Pool::Idle Pool::TakeIdle(const std::string& key) {
    std::deque<Idle>& idle = pool[key];
    while (!idle.empty()) {
        Idle head = std::move(idle.front());
        idle.pop_front();
        // A true-null component marks a plain object, which its queue entry keeps alive; a freed
        // component is dropped and the loop tries the next entry.
        if (head.component.IsTrueNull() || head.component.Alive()) return head;
    }
    return {};
}

void Pool::Put(Idle idle) {
    std::deque<Idle>& queue = pool[idle.object->Key()];
    idle.object->PrepareForPool();
    queue.push_back(std::move(idle));
}

void Pool::LevelDestroyed() {
    for (const std::string& key : poolsToBeDestroyedWithLevel)
        InvalidatePool(key);
}

std::string Pool::NotOfType(const std::string& key) {
    return "The pooled object under '" + key + "' is not of the type asked for";
}

}  // namespace quellon::Commons::Pool::Lightweight
