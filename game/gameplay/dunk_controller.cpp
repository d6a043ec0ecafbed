/*
 * Runs the part of a dunk event that both tap schemes share. A dunker receiving the ball opens the
 * event and empties the bar; the derived class then moves the bar, decides the result, and calls
 * Resolve and EndEvent. dunkInitiated marks an open event, and the derived classes ignore frames
 * and taps without it.
 */
#include "game/gameplay/dunk_controller.h"

#include "game/gameplay/ball.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/shooter.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/level_number.h"
#include "game/ui/level_panel.h"

namespace quellon {

// Settings is only declared in the header, so the constructor and destructor are defined here,
// where the type is complete and unique_ptr can create and delete it.
DunkController::DunkController() : settings(std::make_unique<Settings>()) {}

DunkController::~DunkController() = default;

void DunkController::Initialize(const Settings& dunkSettings, Hoop& levelHoop) {
    const std::weak_ptr<const void> owner = weak_from_this();
    subscriptions.Add(PlayerControls::OnTapInputReceived.Subscribe([this] { OnTapInputReceived(); }, owner));
    subscriptions.Add(Shooter::OnDunkerReceivedBall.Subscribe(
        [this](Shooter& shooter) { OnDunkerReceivedBall(shooter); }, owner));
    // The panel gets a copy, so nothing it does with the values reaches the controller.
    subscriptions.Add(ProjectInitializer::UI::LevelPanel::OnRequestDunkBarUIInitialization.Subscribe(
        [this] { return *settings; }, owner));
    *settings = dunkSettings;
    hoop = &levelHoop;
    barFillPercent = 0.0f;
    dunkInitiated = false;
}

void DunkController::CleanUp() {
    subscriptions.ReleaseAll();
}

void DunkController::OnDunkerReceivedBall(Shooter& shooter) {
    dunkInitiated = true;
    dunkerWithPossession = &shooter;
    // A virtual call, so the time comes from the scheme in use.
    dunkEventTimer = DunkEventDuration();
    barFillPercent = 0.0f;
    // The continuous scheme's drain rate in both schemes: the effects read it as the bar's.
    GameFxEvents::TriggerOnDunkEventStarted(0.0f, settings->continuousTapSettings.barDepletionRate);
    OnDunkBarFillUpdated.Raise(0.0f);
}

// Reaching exactly 0 counts as run out. With 0.010 seconds left, a frame of 0.016 gives -0.006,
// which is stored as 0 and returns true.
bool DunkController::CountDown(float unscaledDeltaTime) {
    dunkEventTimer -= unscaledDeltaTime;
    if (dunkEventTimer > 0.0f) return false;
    dunkEventTimer = 0.0f;
    return true;
}

void DunkController::SetBarFill(float value) {
    barFillPercent = value;
    OnDunkBarFillUpdated.Raise(value);
}

// A failed dunk ignores the other two flags. Without a dunker nothing happens, and a success
// without a hoop starts no dunk.
void DunkController::Resolve(bool isSuccessfulDunk, bool isAmazingDunk, bool backboardBreak) {
    Shooter* dunker = dunkerWithPossession.Get();
    if (dunker == nullptr) return;
    if (!isSuccessfulDunk) {
        dunker->FailDunk();
    } else if (hoop) {
        dunker->StartDunk(*hoop, isAmazingDunk, backboardBreak);
    }
}

void DunkController::SendDunkEventAnalytics(bool isSuccessfulDunk, bool isAmazingDunk, bool backboardBreak) {
    const eng::platform::AnalyticsParameters parameters{
        {AnalyticsParameterKeys::DUNK_RESULT,
         std::string(AnalyticsDunkResults::For(!isSuccessfulDunk, backboardBreak, isAmazingDunk))},
        {AnalyticsParameterKeys::LEVEL_NUMBER, Vantrel::Support::CurrentLevelNumber()}};
    AnalyticsController::LogEvent(AnalyticsEvents::DUNK_EVENT_COMPLETED, std::nullopt, &parameters);
}

void DunkController::EndEvent() {
    GameFxEvents::TriggerOnDunkEventEnded();
    dunkInitiated = false;
}

}  // namespace quellon
