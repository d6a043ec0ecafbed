/*
 * Decides how fast a pool sheds idle surplus, using a clock that advances only in Refresh and
 * restarts at Reset.
 */
#include "commons/pool/extendable/pool_backoff_engine.h"

namespace quellon::Commons::Pool::Extendable {

std::pair<bool, unsigned> PoolBackoffEngine::DefaultProfile(float /*elapsedTime*/, float /*deltaTime*/) {
    return {true, 1u};
}

PoolBackoffEngine::PoolBackoffEngine(BackOffPredicateType backOffPredicate,
                                     std::function<void()> onShouldDestroyOne)
    : backOffPredicate(backOffPredicate ? std::move(backOffPredicate)
                                        : BackOffPredicateType(&DefaultProfile)),
      onShouldDestroyOne(std::move(onShouldDestroyOne)) {}

void PoolBackoffEngine::Refresh(float deltaTime, const std::function<bool()>& stillOver) {
    // The clock is read before deltaTime is added, so the first refresh after a reset asks the
    // predicate with 0 and 0.
    const auto [shouldDestroy, count] = backOffPredicate(elapsed, elapsed - lastDestroyTime);
    if (shouldDestroy) {
        for (unsigned i = 0; i < count; ++i) {
            lastDestroyTime = elapsed;
            onShouldDestroyOne();
            // With a count of 5 and 2 surplus elements, the loop stops after the second.
            if (!stillOver()) break;
        }
    }
    elapsed += deltaTime;
}

void PoolBackoffEngine::Reset() {
    elapsed = 0.0f;
    lastDestroyTime = 0.0f;
}

}  // namespace quellon::Commons::Pool::Extendable
