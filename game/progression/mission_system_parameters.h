#pragma once

#include <vector>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Vantrel::Gameplay::Missions {

enum class MissionCriteriaType {
    LessThanOrEqual = 0,     // holds while every tracked value stays at or below its criterion
    GreaterThanOrEqual = 1,  // complete once every tracked value has reached its criterion
};

// One level slot's mission.
struct MissionInfo {
    int missionType = 0;
    MissionCriteriaType criteriaType = MissionCriteriaType::LessThanOrEqual;
    std::vector<int> missionCriteria;  // one criterion per tracked value
};

// Designer settings of the mission system: tutorial missions first, then the ones that repeat.
class MissionSystemParameters : public eng::Asset, public Commons::Init::ISystemParameters {
  public:
    int tutorialLevelsCount = 0;
    std::vector<MissionInfo> missions;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
