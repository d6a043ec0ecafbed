/*
 * Maps a level index of any size onto a finite mission list and checks that the list can support
 * it. Validate reports the first fault it meets, in list order, with a path to the field;
 * GetMissionInfo repeats the checks on the counts itself, so it does not depend on Validate having
 * run.
 */
#include "game/progression/mission_system_parameters.h"

#include <string>

#include "engine/core/errors.h"
#include "game/progression/mission_type.h"

namespace quellon::Vantrel::Gameplay::Missions {

// The reference points into missions, so replacing the list through SetMissions invalidates it.
const MissionInfo& MissionSystemParameters::GetMissionInfo(int level) const {
    const int count = static_cast<int>(missions.size());
    const int repeating = count - tutorialLevelsCount;
    // Without a repeating entry the remainder below would divide by zero.
    if (level < 0 || repeating <= 0 || tutorialLevelsCount < 0) {
        throw eng::ArgumentOutOfRangeError(
            "level", "no mission for level " + std::to_string(level) + " among " + std::to_string(count) +
                         " missions after " + std::to_string(tutorialLevelsCount) + " tutorial ones");
    }
    // With five missions, three of them tutorial ones, two repeat: levels 0 to 4 use their own
    // entries, level 5 goes back to 3 + 2 % 2 = 3, and level 6 uses 4.
    const int index =
        level < tutorialLevelsCount ? level : tutorialLevelsCount + (level - tutorialLevelsCount) % repeating;
    return missions[static_cast<std::size_t>(index)];
}

std::optional<eng::FieldFault> MissionSystemParameters::Validate() const {
    if (tutorialLevelsCount < 0)
        return eng::FieldFault{"/tutorialLevelsCount",
                               "expected 0 or more, found " + std::to_string(tutorialLevelsCount)};
    // An equal count is a fault too: three missions for three tutorial levels leave nothing to
    // repeat.
    if (static_cast<int>(missions.size()) <= tutorialLevelsCount) {
        return eng::FieldFault{"/missions", "expected more entries than the " +
                                                std::to_string(tutorialLevelsCount) +
                                                " tutorial levels (the entries after them repeat), found " +
                                                std::to_string(missions.size())};
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionInfo& info = missions[i];
        const std::string path = "/missions/" + std::to_string(i);
        // Must come before the criteria check, since TrackedValueCount answers 1 even for an
        // unknown type.
        if (info.missionType < 0 || info.missionType >= MissionType::Count) {
            return eng::FieldFault{path + "/missionType", "expected a mission type from 0 to " +
                                                              std::to_string(MissionType::Count - 1) +
                                                              ", found " + std::to_string(info.missionType)};
        }
        const auto expected = static_cast<std::size_t>(MissionType::TrackedValueCount(info.missionType));
        // A mission sizes its counters from this list, so a single criterion for
        // UseSlideAndTrampolines would make its two-value increases throw.
        if (info.missionCriteria.size() != expected) {
            return eng::FieldFault{path + "/missionCriteria",
                                   "expected " + std::to_string(expected) +
                                       (expected == 1 ? " criterion" : " criteria") + " for mission type " +
                                       std::to_string(info.missionType) + ", found " +
                                       std::to_string(info.missionCriteria.size())};
        }
    }
    return std::nullopt;
}

}  // namespace quellon::Vantrel::Gameplay::Missions
