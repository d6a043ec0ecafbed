/*
 * Runs a pop-up's opening and closing. Open only starts a timer; when it ends, OnOpenTimerEnded
 * shows the object and scales it up from zero, and OnOpened follows once that is done. Close and
 * CleanUp both clear isOpen, which decides whether a later open goes ahead.
 */
#include "game/ui/popup_panel.h"

#include "commons/timer/timer_utility.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/tweens/transform_tweens.h"
#include "engine/tweens/tween.h"
#include "game/ui/ui_fx_events.h"

namespace quellon {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

void PopupPanel::RegisterEvents(eng::EventLog& log) {
    log.Register("PopupPanel.OnPopupOpened", OnPopupOpened, "popup");
}

void PopupPanel::Open(float delay) {
    if (isOpen) return;
    TimerUtility* timers = TimerUtility::Instance();
    if (timers == nullptr) return;
    // Each pending open fires on its own; whichever fires first opens, the rest find it open.
    timers->RegisterScaleIndependentTimer(
        delay, CountdownScope::Game, [this](const std::string& /*id*/) { OnOpenTimerEnded(); }, {}, this);
}

void PopupPanel::OnOpenTimerEnded() {
    if (isOpen) return;
    UIFxEvents::TriggerOpenPopup();
    // Set before OnPopupOpened is raised, so its listeners already find IsOpen true.
    isOpen = true;
    eng::SceneObject& object = GetObject();
    object.SetActive(true);
    eng::Transform& transform = object.GetTransform();
    // A closing scale may still be running; left alive, it would work against the opening one and
    // hide the object at its end.
    eng::tween::KillAll(transform);
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    eng::tween::Scale(transform, {1.0f, 1.0f, 1.0f}, openAnimDuration)
        .OnComplete([this] { OnOpened(); }, this);
    OnPopupOpened.Raise(*this);
}

void PopupPanel::Close() {
    // Cleared before the scale-down, so the pop-up can be opened again while it is still
    // shrinking.
    isOpen = false;
    OnPanelClosed.Raise();
    eng::SceneObject& object = GetObject();
    eng::Transform& transform = object.GetTransform();
    eng::tween::KillAll(transform);
    eng::tween::Scale(transform, {0.0f, 0.0f, 0.0f}, closeAnimDuration)
        .OnComplete([this] { GetObject().SetActive(false); }, this);
    UIFxEvents::TriggerButtonClicked();
}

void PopupPanel::CleanUp() {
    isOpen = false;
    eng::tween::KillAll(GetObject().GetTransform());
    GetObject().SetActive(false);
}

}  // namespace quellon
