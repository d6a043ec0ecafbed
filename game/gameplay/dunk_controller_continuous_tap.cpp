/*
 * Judges a dunk by how full the player has tapped the bar. Taps add a fixed step and frames drain
 * it; the frame on which the countdown ends compares the fill with the thresholds and closes the
 * event.
 */
#include "game/gameplay/dunk_controller_continuous_tap.h"

#include "engine/math/scalar.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/game_fx_events.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

void DunkControllerContinuousTap::Update(float unscaledDeltaTime) {
    if (!dunkInitiated) return;
    const Settings& continuous = settings->continuousTapSettings;
    if (CountDown(unscaledDeltaTime)) {
        // Read before this frame's drain, so the player is judged on the fill last shown.
        const float value = barFillPercent;
        // By default a fill of exactly 0.3 fails, since this bound is strict, while 0.8 is already
        // amazing.
        const bool isSuccessfulDunk = value > continuous.minBarFillPercentForDunk;
        const bool isAmazingDunk = isSuccessfulDunk && value >= continuous.minBarFillPercentForAmazingDunk;
        const bool backboardBreak =
            isSuccessfulDunk && value >= continuous.minBarFillPercentForBackboardBreak;
        Resolve(isSuccessfulDunk, isAmazingDunk, backboardBreak);
        SendDunkEventAnalytics(isSuccessfulDunk, isAmazingDunk, backboardBreak);
        EndEvent();
    }
    // At the default rate a frame of 0.02 seconds drains 0.006.
    SetBarFill(eng::Clamp01(barFillPercent - continuous.barDepletionRate * unscaledDeltaTime));
}

void DunkControllerContinuousTap::OnTapInputReceived() {
    if (!dunkInitiated) return;
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
    const float value = eng::Clamp01(barFillPercent + settings->continuousTapSettings.barFillRatePerTap);
    GameFxEvents::TriggerOnDunkEventStateUpdated(value);
    SetBarFill(value);
}

float DunkControllerContinuousTap::DunkEventDuration() const {
    return settings->continuousTapSettings.dunkEventDuration;
}

}  // namespace quellon
