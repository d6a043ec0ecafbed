/*
 * Counts the stars picked up in the current level and keeps the best count of each won level in
 * the save data. The level start event zeroes the count, and the resulting event compares it with
 * the stored best.
 */
#include "game/progression/star_system.h"

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "game/data/persistence_data.h"

namespace quellon::Vantrel::Gameplay::Inventory {

using Commons::Data::IntMap;
using Commons::Data::Persistence;
using Commons::Levels::LevelEvents;
using Data::PersistenceData;

std::unique_ptr<StarSystem> StarSystem::Create() {
    // Built on the heap before subscribing, so the address captured by the handlers stays valid
    // when the pointer is handed over.
    auto system = std::make_unique<StarSystem>();
    system->Initialize();
    return system;
}

void StarSystem::Initialize() {
    subscriptions_.Add(LevelEvents::OnLevelStarted.Subscribe([this](int level) { LevelStarted(level); }));
    subscriptions_.Add(LevelEvents::OnLevelResulting.Subscribe(
        [this](int level, bool success) { LevelResulting(level, success); }));
}

std::shared_ptr<IntMap> StarSystem::MaxStarsAchieved() const {
    Persistence& store = Persistence::Instance();
    std::shared_ptr<IntMap> stars = store.GetData<IntMap>(PersistenceData::Stars, std::make_shared<IntMap>());
    if (stars == nullptr) {
        stars = std::make_shared<IntMap>();
        store.SetData<IntMap>(PersistenceData::Stars, stars);
    }
    return stars;
}

int StarSystem::MaxStarsAchieved(int level) const {
    const std::shared_ptr<IntMap> stars = MaxStarsAchieved();
    // Looks the level up with find, because indexing would insert a zero entry into the saved map.
    const auto found = stars->find(level);
    return found != stars->end() ? found->second : 0;
}

void StarSystem::LevelStarted(int /*level*/) {
    starsCollectedInLevel = 0;
}

// Only a strictly better won level is written.
void StarSystem::LevelResulting(int level, bool success) {
    // With a best of 2, winning with 3 stars writes 3, while winning with 2 writes nothing. A
    // first win without stars adds no entry either, as 0 is not below 0.
    if (success && MaxStarsAchieved(level) < starsCollectedInLevel) SaveStars(level, starsCollectedInLevel);
}

}  // namespace quellon::Vantrel::Gameplay::Inventory
