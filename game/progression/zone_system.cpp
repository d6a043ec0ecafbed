/*
 * Works out which zone and sky a level belongs to, shows them, and records the zones the player
 * has unlocked. Creating a level updates the zone number, switches on that zone's pooled scenery,
 * adds lights and sky, then raises the loaded events. Winning the last level of a zone saves the
 * next zone's type, and loading the init scene saves the first one. The scenery is instantiated
 * once into a pool and then only switched on and off, whereas the lights are created anew for each
 * level.
 */
#include "game/progression/zone_system.h"

#include <cmath>
#include <string>

#include "commons/data/persistence.h"
#include "commons/levels/level_events.h"
#include "commons/levels/scenes.h"
#include "engine/core/errors.h"
#include "engine/data/instantiate.h"
#include "engine/engine.h"
#include "engine/events/event_log.h"
#include "game/data/persistence_data.h"
#include "game/gameplay/game_fx_events.h"
#include "game/progression/zone_persistence.h"

namespace quellon {

namespace {

constexpr const char* kPoolName = "ZonePool";
constexpr const char* kMainSceneName = "Main";

// An empty list has no entry to repeat: a configuration error, named, rather than a division by zero.
template <class T>
const T& Cycled(const std::vector<T>& entries, int index, const char* listName) {
    if (entries.empty()) throw eng::ArgumentOutOfRangeError(listName, "the list is empty");
    // The remainder makes the list repeat: with three entries, index 4 gives entry 1.
    return entries[static_cast<std::size_t>(index) % entries.size()];
}

}  // namespace

using Commons::Data::Persistence;
using Commons::Levels::LevelEvents;
using Commons::Levels::Scenes;
using Vantrel::Data::PersistenceData;

void ZoneSystem::RegisterEvents(eng::EventLog& log) {
    log.Register("ZoneSystem.OnZoneLoaded", OnZoneLoaded, "zoneType");
    log.Register("ZoneSystem.OnZoneChanged", OnZoneChanged);
    log.Register("ZoneSystem.OnZoneUnlocked", OnZoneUnlocked, "zoneType");
}

std::unique_ptr<ZoneSystem> ZoneSystem::Create(Settings settings) {
    // The handlers subscribed in Initialize capture the object's address, which stays the same
    // when the unique_ptr is returned.
    auto system = std::make_unique<ZoneSystem>();
    system->Initialize(std::move(settings));
    return system;
}

void ZoneSystem::Initialize(Settings settings) {
    settings_ = std::move(settings);
    subscriptions_.Add(LevelEvents::OnLevelCreated.Subscribe([this](int level) { LevelCreated(level); }));
    subscriptions_.Add(LevelEvents::OnLevelResulting.Subscribe(
        [this](int level, bool success) { LevelResulting(level, success); }));
    subscriptions_.Add(Scenes::OnInitSceneLoaded.Subscribe([this] { InitSceneLoaded(); }));
    subscriptions_.Add(Scenes::OnMainSceneLoaded.Subscribe([this] { MainSceneLoaded(); }));
}

std::shared_ptr<eng::Sprite> ZoneSystem::GetZoneThumbnail(ZoneType type) const {
    for (const ZoneImage& image : settings_.zoneImages) {
        if (image.zoneType == type) return image.zoneThumbnail;
    }
    return nullptr;
}

eng::SceneObject* ZoneSystem::PooledZone(ZoneType type) const {
    const auto found = zonePool_.find(type);
    // Callers must expect null, either because no scenery was pooled for the type or because the
    // reference no longer gives an object.
    return found != zonePool_.end() ? found->second.Get() : nullptr;
}

// In floating point, as zone numbers have always been worked out: saved progress keeps its zones.
int ZoneSystem::ZoneIndex(int levelIndex) const {
    // With six levels per zone, level 5 gives 5 / 6, floored to 0, and level 6 gives 1.
    return static_cast<int>(
        std::floor(static_cast<float>(levelIndex) / static_cast<float>(settings_.zoneLevelCount)));
}

void ZoneSystem::LevelCreated(int levelIndex) {
    const int zone = ZoneIndex(levelIndex);
    const int previous = currentZoneNumber_;
    // Zone numbers are one above the index, so levels from 0 upwards never produce number 0. A
    // previous value of 0 therefore means there was no earlier zone to change from.
    currentZoneNumber_ = zone + 1;
    if (previous < zone + 1) {
        // Raised before the current zone type is updated, so listeners still find the old type
        // here; OnZoneLoaded follows once the new one is in place.
        if (previous != 0) OnZoneChanged.Raise();
        SetNextZoneType(zone);
    }
    SpawnZoneVisualsAndSetSkybox(levelIndex);
}

void ZoneSystem::SetNextZoneType(int zoneIndex) {
    // Wraps past the last zone: with three zones, index 2 looks up 3 % 3 = 0, the first zone
    // again. That type is already unlocked as a rule, so winning there raises no unlock event.
    nextZoneType_ = Cycled(settings_.zonePrefabs, zoneIndex + 1, "zonePrefabs").zoneType;
}

void ZoneSystem::SpawnZoneVisualsAndSetSkybox(int levelIndex) {
    currentZoneType_ = Cycled(settings_.zonePrefabs, ZoneIndex(levelIndex), "zonePrefabs").zoneType;
    ActivatePooledZone();
    // Integer division keeps a sky for several levels: with an interval of 2, levels 0 and 1 use
    // sky 0, and levels 2 and 3 use sky 1.
    const SkyboxAndLights& sky = Cycled(
        settings_.skyboxAndLights, levelIndex / settings_.levelIntervalSkyboxMatChange, "skyboxAndLights");
    // Lands in the active scene, the level's, and so goes away with the level.
    eng::Instantiate(*sky.lights, eng::kZero3, eng::kIdentity);
    eng::Engine& engine = eng::Engine::Current();
    engine.Environment().SetSky(sky.skyboxMaterial);
    // Runs after the lights exist and the sky is set, so that the update can take both into
    // account.
    engine.Environment().UpdateLighting(engine.GetWorld());
    GameFxEvents::TriggerZoneLoaded(currentZoneType_);
    OnZoneLoaded.Raise(currentZoneType_);
}

void ZoneSystem::ActivatePooledZone() {
    // Everything is hidden first, so at most one zone's scenery is showing whatever was active
    // before.
    for (const auto& [type, scenery] : zonePool_) {
        if (eng::SceneObject* object = scenery.Get()) object->SetActive(false);
    }
    if (eng::SceneObject* shown = PooledZone(currentZoneType_)) shown->SetActive(true);
}

void ZoneSystem::LevelResulting(int levelIndex, bool success) {
    // The save attempt stands last so that it runs only for a won final level. It returns false
    // for a zone already held, so replaying that level does not raise the event again.
    if (IsLastLevelInZone(levelIndex) && success && TryAddUnlockedZoneTypeToPersistence(nextZoneType_))
        OnZoneUnlocked.Raise(nextZoneType_);
}

void ZoneSystem::InitSceneLoaded() const {
    // Checked first because front() on an empty vector is undefined.
    if (settings_.zonePrefabs.empty())
        throw eng::ArgumentOutOfRangeError("zonePrefabs", "the zone list is empty: no first zone to record");
    // The result is dropped: the first zone is recorded without an unlock event, and later starts
    // find it already there.
    TryAddUnlockedZoneTypeToPersistence(settings_.zonePrefabs.front().zoneType);
}

bool ZoneSystem::TryAddUnlockedZoneTypeToPersistence(ZoneType type) const {
    Persistence& store = Persistence::Instance();
    std::shared_ptr<ZonePersistence> zones =
        store.GetData<ZonePersistence>(PersistenceData::ZonePersistence, std::make_shared<ZonePersistence>());
    // A save may hold null here: start a new record rather than read through it.
    if (zones == nullptr) {
        zones = std::make_shared<ZonePersistence>();
        store.SetData<ZonePersistence>(PersistenceData::ZonePersistence, zones);
    }
    // Keeps each type in the record once; a repeat returns before anything is written.
    for (const ZoneType unlocked : zones->unlockedZoneTypes) {
        if (unlocked == type) return false;
    }
    zones->unlockedZoneTypes.push_back(type);
    store.SetData<ZonePersistence>(PersistenceData::ZonePersistence, zones);
    return true;
}

void ZoneSystem::InitializeZonePool() {
    zonePool_.clear();
    eng::World& world = eng::World::Current();
    eng::Scene* main = world.FindScene(kMainSceneName);
    eng::SceneObject& pool = world.CreateObject(kPoolName);
    // The pool goes into the main scene when there is one, so the scenery does not leave with a
    // level's scene.
    if (main != nullptr) world.MoveToScene(pool, *main);
    for (const ZonePrefab& entry : settings_.zonePrefabs) {
        eng::SceneObject& scenery = eng::Instantiate(*entry.prefab, eng::kZero3, eng::kIdentity);
        // The pool is keyed by type, so listing one zone type twice throws, even though the
        // cycling lookup itself would accept it.
        if (!zonePool_.emplace(entry.zoneType, eng::Ref<eng::SceneObject>(&scenery)).second)
            throw eng::ArgumentError("An item with the same key has already been added: zone type " +
                                     std::to_string(static_cast<int>(entry.zoneType)));
        // Moved before it is parented, so that scenery and pool are in the same scene when they
        // are joined.
        if (main != nullptr) world.MoveToScene(scenery, *main);
        scenery.SetParent(&pool, true);
        // Stays hidden until ActivatePooledZone picks it for a level.
        scenery.SetActive(false);
    }
}

}  // namespace quellon
