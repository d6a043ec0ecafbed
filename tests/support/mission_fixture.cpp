/*
 * Builds a parameter set holding a single mission and initialises the shared mission system with
 * it, then prepares the current level.
 */
#include "support/mission_fixture.h"

#include <memory>

#include "game/init/game_systems.h"
#include "game/progression/mission_type.h"

namespace testsupport {

using quellon::Vantrel::Gameplay::Missions::MissionCriteriaType;
using quellon::Vantrel::Gameplay::Missions::MissionSystemParameters;
using quellon::Vantrel::Gameplay::Missions::MissionType;

void GiveEveryLevelTheMission(int missionType, MissionCriteriaType criteriaType, std::vector<int> criteria) {
    // Kept for the process: the mission system refers to its parameters.
    static std::vector<std::unique_ptr<MissionSystemParameters>> kept;
    auto parameters = std::make_unique<MissionSystemParameters>();
    parameters->missions.push_back({missionType, criteriaType, std::move(criteria)});
    auto* system = quellon::Vantrel::Init::GameSystems::MissionSystem();
    system->Initialize(*parameters);
    system->PrepareForLevel();
    // Moving the pointer leaves the object where it is, so the reference handed to Initialize
    // still holds, even when later calls make the vector grow.
    kept.push_back(std::move(parameters));
}

void GiveEveryLevelAMission(bool completeAtLevelEnd) {
    // With 12 passes the first mission holds, as 12 <= 1000; with 12 perfect passes the second
    // does not, as 12 >= 1000 is false.
    if (completeAtLevelEnd)
        GiveEveryLevelTheMission(MissionType::MaxPasses, MissionCriteriaType::LessThanOrEqual, {1000});
    else
        GiveEveryLevelTheMission(MissionType::PerfectPasses, MissionCriteriaType::GreaterThanOrEqual, {1000});
}

}  // namespace testsupport
