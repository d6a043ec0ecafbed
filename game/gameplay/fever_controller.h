#pragma once

#include "engine/events/event.h"

namespace eng {
class EventLog;
}

namespace quellon {

// The fever meter a ball owns when fever mode is on: good passes fill it; full, it runs for a few real
// seconds, draining, and passes add nothing meanwhile. It changes nothing in play but effects.
class FeverController {
  public:
    struct Settings {
        bool feverModeEnabled = false;  // without it the ball creates no controller
        float feverDuration = 3.0f;     // real seconds fever lasts
        float feverPercentPerNormalPass = 0.25f;
        float feverPercentPerPerfectPass = 0.4f;
    };

    // The fill, 0 to 1: the meter while filling, the time left while fever runs.
    static inline eng::Event<float> OnFeverPercentageUpdated;
    // The argument is the fever's duration in seconds.
    static inline eng::Event<float> OnFeverActivated;
    static inline eng::Event<> OnFeverEnded;
    // Adds the static events but the per-frame fill to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // An empty meter.
    void Initialize(const Settings& feverSettings);
    // Every successful arrival of the ball at a receiver; ignored while fever runs.
    void OnPassReceived(bool perfectPass);
    // Every frame, with the real frame time.
    void Update(float unscaledDeltaTime);

    bool FeverActive() const { return feverActive; }
    float FeverFillPercent() const { return feverFillPercent; }

  private:
    void RaiseFill();

    Settings settings;
    bool feverActive = false;
    float feverFillPercent = 0.0f;
    float feverTimer = 0.0f;
};

}  // namespace quellon
