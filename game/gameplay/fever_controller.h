#pragma once

#include "engine/events/event.h"

namespace eng {
class EventLog;
}

namespace quellon {

// The fever meter a ball owns when fever mode is on. Only its settings and the calls the ball makes
// exist so far; filling, activating and draining the meter arrive with fever mode itself.
class FeverController {
  public:
    struct Settings {
        bool feverModeEnabled = false;  // without it the ball creates no controller
        float feverDuration = 3.0f;     // real seconds fever lasts
        float feverPercentPerNormalPass = 0.25f;
        float feverPercentPerPerfectPass = 0.4f;
    };

    // The argument is the fever's duration in seconds.
    static inline eng::Event<float> OnFeverActivated;
    static inline eng::Event<> OnFeverEnded;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    void Initialize(const Settings& feverSettings) { settings = feverSettings; }
    // Every successful arrival of the ball at a receiver.
    void OnPassReceived(bool /*perfectPass*/) {}
    // Every frame, with the real frame time.
    void Update(float /*unscaledDeltaTime*/) {}

  private:
    Settings settings;
};

}  // namespace quellon
