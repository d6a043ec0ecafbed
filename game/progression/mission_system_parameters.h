#pragma once

#include <optional>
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

// Designer settings of the mission system: the tutorial levels' own missions first, then the ones that
// repeat for every later level.
class MissionSystemParameters : public eng::Asset, public Commons::Init::ISystemParameters {
  public:
    // Below tutorialLevelsCount a level has its own entry; from there the remaining entries cycle.
    const MissionInfo& GetMissionInfo(int level) const;

    // For tools that fill the asset.
    void SetMissions(std::vector<MissionInfo> entries) { missions = std::move(entries); }
    int TutorialLevelsCount() const { return tutorialLevelsCount; }
    void TutorialLevelsCount(int count) { tutorialLevelsCount = count; }

    // The cycle needs an entry after the tutorial ones; each entry a known type and one criterion per
    // counter of its type.
    std::optional<eng::FieldFault> Validate() const override;

    int tutorialLevelsCount = 0;
    std::vector<MissionInfo> missions;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
