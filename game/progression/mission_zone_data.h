#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "game/progression/mission_system_parameters.h"

namespace quellon::Vantrel::Gameplay::Missions {

// A designer's plan of one zone's missions, from which the missions asset is filled by hand or by a
// tool. Nothing at run time reads it.
struct MissionZone {
    std::string zoneName;
    int missionType = 0;
    MissionCriteriaType criteriaType = MissionCriteriaType::LessThanOrEqual;
    bool showLevelCriteria = false;
    std::vector<int> levelCriteria;
};

class MissionZoneData final : public eng::Asset {
  public:
    int tutorialLevelsCount = 0;
    std::vector<MissionZone> zones;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
