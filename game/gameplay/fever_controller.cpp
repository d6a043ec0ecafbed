/*
 * Runs the fever meter as a loop of two states. While idle, passes add to the fill until it
 * reaches 1 and starts the timer; while active, Update turns the time left back into the fill.
 * Initialize comes first, since it supplies the settings both states use.
 */
#include "game/gameplay/fever_controller.h"

#include <algorithm>

#include "engine/events/event_log.h"
#include "game/gameplay/game_fx_events.h"
#include "game/ui/ui_fx_events.h"

namespace quellon {

void FeverController::RegisterEvents(eng::EventLog& log) {
    log.Register("FeverController.OnFeverActivated", OnFeverActivated, "duration");
    log.Register("FeverController.OnFeverEnded", OnFeverEnded);
}

void FeverController::Initialize(const Settings& feverSettings) {
    settings = feverSettings;
    feverFillPercent = 0.0f;
    feverActive = false;
    feverTimer = settings.feverDuration;
    RaiseFill();
}

void FeverController::OnPassReceived(bool perfectPass) {
    if (feverActive) return;
    feverFillPercent +=
        perfectPass ? settings.feverPercentPerPerfectPass : settings.feverPercentPerNormalPass;
    // Three perfect passes at 0.4 add up to 1.2, which is cut to 1 here.
    if (feverFillPercent >= 1.0f) {
        feverFillPercent = 1.0f;
        UIFxEvents::TriggerFeverBarIsFull();
        feverActive = true;
        feverTimer = settings.feverDuration;
        GameFxEvents::TriggerFeverStarted();
        OnFeverActivated.Raise(feverTimer);
    }
    RaiseFill();
}

void FeverController::Update(float unscaledDeltaTime) {
    if (!feverActive) return;
    feverTimer -= unscaledDeltaTime;
    if (feverTimer <= 0.0f) {
        // Zeroed before the division below, so the last fill raised is exactly 0.
        feverTimer = 0.0f;
        feverActive = false;
        GameFxEvents::TriggerFeverEnded();
        OnFeverEnded.Raise();
    }
    // The test avoids 0/0 for a zero duration; with 1.5 of 3 seconds left the fill is 0.5.
    feverFillPercent =
        settings.feverDuration > 0.0f ? std::clamp(feverTimer / settings.feverDuration, 0.0f, 1.0f) : 0.0f;
    RaiseFill();
}

void FeverController::RaiseFill() {
    UIFxEvents::TriggerFeverBarStepFill(feverFillPercent);
    OnFeverPercentageUpdated.Raise(feverFillPercent);
}

}  // namespace quellon
