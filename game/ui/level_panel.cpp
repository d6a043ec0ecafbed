#include "game/ui/level_panel.h"

#include <optional>

#include "commons/levels/level_events.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/shooter.h"
#include "game/ui/dunk_bar_ui_tap_timing.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Levels::LevelEvents;

void LevelPanel::OnEnable() {
    const eng::WeakObject owner = Weak();
    // A level's dunk controller subscribes while its scene builds, before the level is created.
    subscriptions.Add(LevelEvents::OnLevelCreated.Subscribe([this](int) { SetupDunkControllerUI(); }, owner));
    subscriptions.Add(LevelEvents::OnLevelStarted.Subscribe([this](int) { DisableDunkBar(); }, owner));
    subscriptions.Add(DunkController::OnDunkBarFillUpdated.Subscribe(
        [this](float value) {
            if (dunkBarUI != nullptr) dunkBarUI->DunkBarFillUpdated(value);
        },
        owner));
    subscriptions.Add(Shooter::OnDunkerReceivedBall.Subscribe(
        [this](Shooter&) {
            if (dunkBarUI != nullptr) dunkBarUI->Enable();
        },
        owner));
    subscriptions.Add(
        Shooter::OnDunkSucceeded.Subscribe([this](Shooter&, bool, bool) { DisableDunkBar(); }, owner));
    subscriptions.Add(Shooter::OnDunkFailed.Subscribe([this](Shooter&) { DisableDunkBar(); }, owner));
}

void LevelPanel::OnDisable() {
    subscriptions.ReleaseAll();
}

void LevelPanel::SetupDunkControllerUI() {
    dunkBarUI = dunkBarUITapTiming.Get();
    if (dunkBarUI == nullptr) return;
    const std::optional<DunkController::Settings> settings = OnRequestDunkBarUIInitialization.Ask();
    dunkBarUI->Setup(settings ? &*settings : nullptr);
}

void LevelPanel::DisableDunkBar() {
    if (dunkBarUI != nullptr) dunkBarUI->Disable();
}

}  // namespace quellon::ProjectInitializer::UI
