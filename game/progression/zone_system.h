#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"

namespace eng {
class EventLog;
}

namespace quellon {

// Works out each level's zone from its index, shows that zone's scenery around the level with a sky and
// its lights, and announces a zone as unlocked once, when the last level before it is won. Zones gate
// nothing: the unlock record only decides whether the announcement is made.
class ZoneSystem {
  public:
    enum class ZoneType {
        City = 0,
        Forest = 1,
        Beach = 2,
        Indoor = 3,
    };

    struct ZonePrefab {
        ZoneType zoneType = ZoneType::City;
        std::shared_ptr<eng::Template> prefab;  // the zone's scenery
    };
    struct SkyboxAndLights {
        std::shared_ptr<eng::Material> skyboxMaterial;
        std::shared_ptr<eng::Template> lights;
    };
    struct ZoneImage {
        ZoneType zoneType = ZoneType::City;
        std::shared_ptr<eng::Sprite> zoneThumbnail;
    };
    // The zones in play order and the skies; both lists repeat once the levels run past them.
    struct Settings {
        std::vector<ZonePrefab> zonePrefabs;
        std::vector<SkyboxAndLights> skyboxAndLights;  // cycled on their own, independently of zones
        std::vector<ZoneImage> zoneImages;
        int zoneLevelCount = 6;                // levels per zone
        int levelIntervalSkyboxMatChange = 2;  // levels per sky
    };

    static inline eng::Event<ZoneType> OnZoneLoaded;
    // A created level lies in a later zone than the one before; never for the first level after start.
    static inline eng::Event<> OnZoneChanged;
    static inline eng::Event<ZoneType> OnZoneUnlocked;

    // Adds the three events to a recording run's log, the zone type by name.
    static void RegisterEvents(eng::EventLog& log);

    static std::unique_ptr<ZoneSystem> Create(Settings settings);
    void Initialize(Settings settings);

    int ZoneLevelCount() const { return settings_.zoneLevelCount; }
    // 1-based and not cycled; 0 before the first level.
    int CurrentZoneNumber() const { return currentZoneNumber_; }
    ZoneType CurrentZoneType() const { return currentZoneType_; }
    ZoneType NextZoneType() const { return nextZoneType_; }
    std::shared_ptr<eng::Sprite> GetCurrentZoneThumbnail() const {
        return GetZoneThumbnail(currentZoneType_);
    }
    std::shared_ptr<eng::Sprite> GetNextZoneThumbnail() const { return GetZoneThumbnail(nextZoneType_); }
    // Null for a type without an image.
    std::shared_ptr<eng::Sprite> GetZoneThumbnail(ZoneType type) const;
    // The live, normally hidden scenery of a type; null before the main scene has loaded.
    eng::SceneObject* PooledZone(ZoneType type) const;

    bool IsLastLevelInZone(int levelIndex) const { return (levelIndex + 1) % settings_.zoneLevelCount == 0; }
    // False when the type was recorded already.
    bool TryAddUnlockedZoneTypeToPersistence(ZoneType type) const;

    void LevelCreated(int levelIndex);
    void LevelResulting(int levelIndex, bool success);
    void InitSceneLoaded() const;
    void MainSceneLoaded() { InitializeZonePool(); }

  private:
    int ZoneIndex(int levelIndex) const;
    void SetNextZoneType(int zoneIndex);
    void SpawnZoneVisualsAndSetSkybox(int levelIndex);
    void ActivatePooledZone();
    void InitializeZonePool();

    Settings settings_;
    ZoneType currentZoneType_ = ZoneType::City;
    int currentZoneNumber_ = 0;
    ZoneType nextZoneType_ = ZoneType::City;
    std::map<ZoneType, eng::Ref<eng::SceneObject>> zonePool_;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon
