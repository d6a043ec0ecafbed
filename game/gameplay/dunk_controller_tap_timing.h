#pragma once

#include "game/gameplay/dunk_controller.h"

namespace quellon {

// An indicator swings up and down the bar; one tap, judged by how close to the centre it lands.
class DunkControllerTapTiming final : public DunkController {
  public:
    struct Settings {
        float dunkEventDuration = 2.0f;      // real seconds allowed for the tap
        float sineFunctionFrequency = 6.0f;  // radians per real second since start-up
        float sineFunctionAmplitude = 1.0f;
        // Largest |bar value| of each outcome, each inclusive and checked on its own: a backboard
        // range wider than the amazing one gives non-amazing backboard breaks.
        float dunkBarFillRangeForDunk = 0.5f;
        float dunkBarFillRangeForAmazingDunk = 0.2f;
        float dunkBarFillRangeForBackboardBreak = 0.1f;
    };

    // The swing's phase follows the real time since start-up, not the event's start.
    void Update(float unscaledDeltaTime) override;
    void OnTapInputReceived() override;
    float DunkEventDuration() const override;
};

}  // namespace quellon
