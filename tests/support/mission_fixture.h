#pragma once

#include <vector>

#include "game/progression/mission_system_parameters.h"
#include "game/progression/mission_type.h"

namespace testsupport {

// Gives every level this one mission from now on (the registry's mission system keeps it for the rest
// of the test process) and prepares it for the current level.
void GiveEveryLevelTheMission(int missionType,
                              quellon::Vantrel::Gameplay::Missions::MissionCriteriaType criteriaType,
                              std::vector<int> criteria);
// Complete at level end whatever play does (at most 1000 passes), or never (1000 perfect passes).
void GiveEveryLevelAMission(bool completeAtLevelEnd);

}  // namespace testsupport
