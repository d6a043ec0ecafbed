#pragma once

#include <string>

namespace quellon::Vantrel::Gameplay::Missions {

// Stand-in: missions arrive with their own work. Until then no pass counts towards a mission, scores
// are only counted as the missions will count them, a level has no mission (its name is empty) and so
// never completes one unless a test says otherwise.
class MissionSystem {
  public:
    void PrepareForLevel() {}
    const std::string& MissionName() const { return missionName; }
    // Every possession; initialReceiver marks the level's first one.
    void HandlePassCompleted(bool /*initialReceiver*/, bool /*perfectPass*/) {}
    void HandleShotScored(bool isLongShot, bool fromTrampoline, bool fromSlide) {
        ++shotsScored;
        if (isLongShot) ++longShotsScored;
        if (fromTrampoline) ++trampolineShotsScored;
        if (fromSlide) ++slideShotsScored;
    }
    void HandleScoredWithDunk() { ++dunksScored; }
    void HandleTrampolineUsed() { ++trampolinesUsed; }
    // A slide rider has started his ride.
    void HandleSlideUsed() {}
    bool MissionStatusAtLevelEnd() const { return missionCompleteStandIn; }

    int shotsScored = 0;
    int longShotsScored = 0;
    int trampolineShotsScored = 0;
    int slideShotsScored = 0;
    int dunksScored = 0;
    int trampolinesUsed = 0;

    bool missionCompleteStandIn = false;

  private:
    std::string missionName;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
