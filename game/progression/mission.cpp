/*
 * Counts progress towards one mission and settles its outcome. Each increase updates the counters,
 * tells the handler, then compares them with the criteria; once resulted is set, both counters and
 * outcome stay fixed. An at-most mission can only fail during play, so its success is worked out
 * when the level-end status is asked for.
 */
#include "game/progression/mission.h"

#include <string>

#include "engine/core/errors.h"

namespace quellon::Vantrel::Gameplay::Missions {

// The address taken is that of the caller's vector, so a temporary passed here would leave the
// pointer dangling.
Mission::Mission(int missionType, MissionCriteriaType criteriaType, const std::vector<int>& missionCriteria,
                 IMissionEventsHandler* eventsHandler)
    : missionType(missionType),
      criteriaType(criteriaType),
      missionCriteria(&missionCriteria),
      eventsHandler(eventsHandler),
      trackedValues(missionCriteria.size(), 0) {}

void Mission::IncreaseMissionCriteria(std::span<const int> diffs) {
    if (resulted) return;
    // The missions asset is checked for this when it loads; a mission built by code must match too.
    if (diffs.size() > trackedValues.size()) {
        // Thrown before any counter is touched, so a refused increase leaves the mission as it
        // was.
        throw eng::ArgumentOutOfRangeError("diffs", std::to_string(diffs.size()) + " differences for " +
                                                        std::to_string(trackedValues.size()) +
                                                        " tracked values");
    }
    for (std::size_t i = 0; i < diffs.size(); ++i)
        trackedValues[i] += diffs[i];
    // Listeners get the new counters before the result that those counters may cause.
    if (eventsHandler != nullptr) eventsHandler->HandleTrackedValuesChanged(trackedValues);
    CheckCompletion();
}

bool Mission::EvaluateMissionResult() {
    if (resulted) return completedSuccessfully;
    if (criteriaType == MissionCriteriaType::GreaterThanOrEqual) return false;
    CheckCompletion();
    // A holding mission is not marked resulted, so later increases are still counted and can still
    // fail it.
    return !resulted;
}

void Mission::CheckCompletion() {
    switch (criteriaType) {
        case MissionCriteriaType::LessThanOrEqual:
            if (AnyAboveCriterion()) {
                resulted = true;
                completedSuccessfully = false;
                if (eventsHandler != nullptr) eventsHandler->HandleMissionResulted(false);
            }
            return;
        case MissionCriteriaType::GreaterThanOrEqual:
            // Every counter must get there: with criteria {2, 1}, counters {2, 0} stay open and
            // {2, 1} succeed.
            for (std::size_t i = 0; i < trackedValues.size(); ++i) {
                if (trackedValues[i] < (*missionCriteria)[i]) return;
            }
            resulted = true;
            completedSuccessfully = true;
            if (eventsHandler != nullptr) eventsHandler->HandleMissionResulted(true);
            return;
    }
    throw eng::ArgumentOutOfRangeError(
        "criteriaType", "unknown mission criteria type " + std::to_string(static_cast<int>(criteriaType)));
}

bool Mission::AnyAboveCriterion() const {
    for (std::size_t i = 0; i < trackedValues.size(); ++i) {
        // Reaching the criterion is allowed: with a limit of 3, the fourth count fails the
        // mission.
        if (trackedValues[i] > (*missionCriteria)[i]) return true;
    }
    return false;
}

}  // namespace quellon::Vantrel::Gameplay::Missions
