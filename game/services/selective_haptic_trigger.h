#pragma once

#include <deque>

#include "commons/utility/generic_singleton.h"
#include "platform/haptics/feedback_type.h"

// Decides whether and when each requested haptic pulse plays: pulses keep a minimum spacing, requests
// that come too soon wait in order, waits that grow stale are dropped, and the player's choice to
// switch haptics off (kept in the stored settings) is honoured. "Now" is always scaled game time.
class SelectiveHapticTrigger : public quellon::Commons::Utility::GenericSingleton<SelectiveHapticTrigger> {
  public:
    // 1 = haptics off, 0 or absent = on.
    static constexpr const char* HAPTIC_DISABLED_KEY = "SorrelHapticDisabled";

    struct HapticContainer {
        eng::platform::FeedbackType type = eng::platform::FeedbackType::None;
        float time = 0.0f;  // game time of the request
    };

    struct Settings {
        float leastConsecutiveTimeToTrigger = 0.01f;  // s
        float greatestLatency = 1.0f;                 // s

        float LeastConsecutiveTimeToTrigger() const { return leastConsecutiveTimeToTrigger; }
        float GreatestLatency() const { return greatestLatency; }
    };

    // Each level controller calls this when it initialises: new settings, an empty queue, and the
    // stored choice read again.
    void Setup(Settings settings);
    // Plays at once when nothing waits and the last pulse is far enough back; otherwise queues.
    // Ignored before Setup and while haptics are off.
    void Trigger(eng::platform::FeedbackType type);
    // Plays at most one waiting pulse per frame, dropping the stale ones on the way.
    void UpdateFrame();
    // Plays one pulse now, once set up; the device needs only the type.
    void Play(eng::platform::FeedbackType type, float time);
    // Flips the choice and stores it.
    void ToggleHaptic();
    bool HapticDisable() const { return hapticDisabled; }
    void Kill();

  private:
    static float Now();

    std::deque<HapticContainer> queuedTriggers;
    Settings settings;
    float mostRecentTrigger = 0.0f;
    bool isInitialized = false;
    bool hapticDisabled = false;
};
