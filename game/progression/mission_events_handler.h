#pragma once

#include <vector>

namespace quellon::Vantrel::Gameplay::Missions {

// Told by a mission what happens to it.
class IMissionEventsHandler {
  public:
    virtual ~IMissionEventsHandler() = default;
    // After every accepted increase, with the live counters.
    virtual void HandleTrackedValuesChanged(const std::vector<int>& newValues) = 0;
    // Once, when play decides the outcome.
    virtual void HandleMissionResulted(bool success) = 0;
};

}  // namespace quellon::Vantrel::Gameplay::Missions
