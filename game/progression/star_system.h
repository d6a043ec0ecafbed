#pragma once

#include <memory>

#include "commons/data/persistence_kinds.h"
#include "engine/events/subscription.h"

namespace quellon::Vantrel::Gameplay::Inventory {

// Stars of the current level, and per level the best count of a won level (save key Stars).
class StarSystem {
  public:
    static std::unique_ptr<StarSystem> Create();

    void Initialize();

    void CollectStars(int amount) { starsCollectedInLevel += amount; }
    int StarsCollectedInLevel() const { return starsCollectedInLevel; }

    // The stored map itself: a change reaches the next save without SetData. A stored null is replaced
    // by a new empty map.
    std::shared_ptr<Commons::Data::IntMap> MaxStarsAchieved() const;
    // 0 for a level never won.
    int MaxStarsAchieved(int level) const;
    void SaveStars(int level, int stars) const { (*MaxStarsAchieved())[level] = stars; }

    void LevelStarted(int level);
    void LevelResulting(int level, bool success);

  private:
    int starsCollectedInLevel = 0;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Vantrel::Gameplay::Inventory
