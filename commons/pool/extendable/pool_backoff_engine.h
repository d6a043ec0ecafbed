#pragma once

#include <functional>
#include <utility>

namespace quellon::Commons::Pool::Extendable {

// Given the seconds since the last hand-out and since the last destruction: whether to destroy idle
// surplus now, and how many.
using BackOffPredicateType = std::function<std::pair<bool, unsigned>(float elapsedTime, float deltaTime)>;

// Paces the destruction of idle elements above the pool's max.
class PoolBackoffEngine {
  public:
    // Always yes, one at a time: one surplus element per refresh.
    static std::pair<bool, unsigned> DefaultProfile(float elapsedTime, float deltaTime);

    PoolBackoffEngine(BackOffPredicateType backOffPredicate, std::function<void()> onShouldDestroyOne);

    // Called while the pool is over its max: asks the predicate and destroys up to its count, stopping
    // once stillOver (asked after each destruction) says no; then counts deltaTime.
    void Refresh(float deltaTime, const std::function<bool()>& stillOver);
    void Reset();

    float Elapsed() const { return elapsed; }
    float LastDestroyTime() const { return lastDestroyTime; }

  private:
    BackOffPredicateType backOffPredicate;
    std::function<void()> onShouldDestroyOne;
    float elapsed = 0.0f;
    float lastDestroyTime = 0.0f;
};

}  // namespace quellon::Commons::Pool::Extendable
