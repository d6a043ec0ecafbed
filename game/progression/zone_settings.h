#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "game/progression/zone_system.h"

namespace quellon {

struct ZonePrefab {
    ZoneSystem::ZoneType zoneType = ZoneSystem::ZoneType::City;
    std::shared_ptr<eng::Template> prefab;  // the zone's scenery
};

struct SkyboxAndLights {
    std::shared_ptr<eng::Material> skyboxMaterial;
    std::shared_ptr<eng::Template> lights;
};

struct ZoneImage {
    ZoneSystem::ZoneType zoneType = ZoneSystem::ZoneType::City;
    std::shared_ptr<eng::Sprite> zoneThumbnail;
};

// The zones in play order and the skies; both lists repeat once the levels run past them.
struct ZoneSystemSettings {
    std::vector<ZonePrefab> zonePrefabs;
    std::vector<SkyboxAndLights> skyboxAndLights;  // cycled on their own, independently of zones
    std::vector<ZoneImage> zoneImages;
    int zoneLevelCount = 6;                // levels per zone
    int levelIntervalSkyboxMatChange = 2;  // levels per sky
};

}  // namespace quellon
