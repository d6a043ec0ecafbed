#pragma once

#include <vector>

#include "game/progression/zone_system.h"

namespace quellon {

// The zones unlocked so far, as the save holds them (key 7).
struct ZonePersistence {
    std::vector<ZoneSystem::ZoneType> unlockedZoneTypes;
};

}  // namespace quellon
