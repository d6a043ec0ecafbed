/*
 * Judges a dunk by one tap on a swinging bar. Update drives the bar along a sine of real time, and
 * the tap measures how far it is from the centre; running out of time is a fail.
 */
#include "game/gameplay/dunk_controller_tap_timing.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/time/time.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

void DunkControllerTapTiming::Update(float unscaledDeltaTime) {
    if (!dunkInitiated) return;
    if (CountDown(unscaledDeltaTime)) {
        // A timeout sends no analytics event.
        Resolve(false, false, false);
        EndEvent();
    }
    const Settings& tapTiming = settings->tapTimingSettings;
    // The phase is in radians: a frequency of 2 gives a full swing about every 3.14 seconds. It
    // counts from startup, so an event can begin anywhere in the swing.
    const double phase = tapTiming.sineFunctionFrequency * eng::Time::RealTimeSinceStartup();
    SetBarFill(
        eng::Clamp(tapTiming.sineFunctionAmplitude * static_cast<float>(std::sin(phase)), -1.0f, 1.0f));
}

void DunkControllerTapTiming::OnTapInputReceived() {
    if (!dunkInitiated) return;
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
    const Settings& tapTiming = settings->tapTimingSettings;
    // Both sides of the centre count alike, and smaller is better: 0.1 and -0.1 score the same.
    const float x = std::abs(barFillPercent);
    const bool isSuccessfulDunk = x <= tapTiming.dunkBarFillRangeForDunk;
    const bool isAmazingDunk = isSuccessfulDunk && x <= tapTiming.dunkBarFillRangeForAmazingDunk;
    const bool backboardBreak = isSuccessfulDunk && x <= tapTiming.dunkBarFillRangeForBackboardBreak;
    Resolve(isSuccessfulDunk, isAmazingDunk, backboardBreak);
    SendDunkEventAnalytics(isSuccessfulDunk, isAmazingDunk, backboardBreak);
    // Closes the event at once, so a second tap or the countdown cannot resolve it again.
    EndEvent();
}

float DunkControllerTapTiming::DunkEventDuration() const {
    return settings->tapTimingSettings.dunkEventDuration;
}

}  // namespace quellon
