#pragma once

namespace quellon::Vantrel::Gameplay::Missions {

// Stand-in: missions arrive with their own work. Until then no pass counts towards a mission, and a
// level's mission reads as complete unless a test says otherwise.
class MissionSystem {
  public:
    // Every possession; initialReceiver marks the level's first one.
    void HandlePassCompleted(bool /*initialReceiver*/, bool /*perfectPass*/) {}
    bool MissionStatusAtLevelEnd() const { return missionCompleteStandIn; }

    bool missionCompleteStandIn = true;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
