#pragma once

#include <span>
#include <vector>

#include "game/progression/mission_events_handler.h"
#include "game/progression/mission_system_parameters.h"

namespace quellon::Vantrel::Gameplay::Missions {

// One level's mission: counters against criteria, decided during play at most once.
class Mission {
  public:
    // missionCriteria is the missions asset's own array: it must outlive the mission and is never changed.
    Mission(int missionType, MissionCriteriaType criteriaType, const std::vector<int>& missionCriteria,
            IMissionEventsHandler* eventsHandler);

    // Adds diffs to the counters unless the outcome is already decided (the counters then freeze),
    // reports them, then decides: an at-most mission fails as soon as one counter exceeds its criterion,
    // an at-least mission succeeds once every counter has reached its own.
    void IncreaseMissionCriteria(std::span<const int> diffs);
    // The status at level end; may be asked any number of times. An open at-least mission is missing
    // its target; an open at-most mission is checked once more and holds unless a counter exceeds.
    bool EvaluateMissionResult();

    int MissionType() const { return missionType; }
    const std::vector<int>& MissionCriteria() const { return *missionCriteria; }

    int missionType;
    MissionCriteriaType criteriaType;
    const std::vector<int>* missionCriteria;
    IMissionEventsHandler* eventsHandler;
    std::vector<int> trackedValues;
    bool resulted = false;
    bool completedSuccessfully = false;

  private:
    void CheckCompletion();
    bool AnyAboveCriterion() const;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
