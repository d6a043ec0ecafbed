/*
 * Shows the hint panel when a level starts and hides it at a tap or at the level's end, driven by
 * subscriptions made in Initialize. With showTutorials off nothing is subscribed, so level starts
 * do not open it. The timed hints come back with each Open, while the aim hint is switched on only
 * in Initialize, and nothing here restores it after a tap.
 */
#include "game/ui/tutorial_panel.h"

#include "commons/levels/level_events.h"
#include "commons/player/player_entity.h"
#include "engine/object/scene_object.h"
#include "engine/routines/routine.h"
#include "game/gameplay/player_controls.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Levels::LevelEvents;
using Commons::Player::PlayerEntity;

namespace {

void SetShown(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* own = object.Get()) own->SetActive(shown);
}

eng::Routine HideAfter(TutorialPanel& panel, float seconds) {
    // Counts real time, so slowed or stopped game time does not keep the hints on screen longer.
    co_await eng::WaitRealSeconds{seconds};
    for (const eng::Ref<eng::SceneObject>& object : panel.timedObjects)
        SetShown(object, false);
}

}  // namespace

void TutorialPanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    if (!showTutorials) return;
    const eng::WeakObject owner = Weak();
    subscriptions.Add(
        LevelEvents::OnLevelStarted.Subscribe([this](int level) { OnLevelStarted(level); }, owner));
    subscriptions.Add(PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { Hide(); }, owner));
    subscriptions.Add(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { Hide(); }, owner));
    subscriptions.Add(PlayerControls::OnTapInputReceived.Subscribe([this] { OnTapReceived(); }, owner));
    SetShown(aimTutorialPanel, true);
}

void TutorialPanel::OnLevelStarted(int levelIndex) {
    // The limit itself is excluded: with 3, level 2 opens the panel and level 3 does not. With 0
    // the level number is not looked at.
    if (lastLevelWhereTutorialIsShown <= 0 || levelIndex < lastLevelWhereTutorialIsShown) Open();
}

void TutorialPanel::Open() {
    ShowTimedObjects(true);
    Panel::Open();
    StartRoutine(HideAfter(*this, tutorialDuration));
}

void TutorialPanel::Hide() {
    if (isOpen) SetHidden(true);
}

void TutorialPanel::OnTapReceived() {
    // A tap before the panel has opened must not use up the aim hint.
    if (!isOpen) return;
    SetShown(flickTutorialPanel, false);
    SetShown(aimTutorialPanel, false);
    SetShown(trampolineTutorialPanel, false);
    ShowTimedObjects(false);
    SetHidden(true);
}

void TutorialPanel::ShowTimedObjects(bool shown) {
    for (const eng::Ref<eng::SceneObject>& object : timedObjects)
        SetShown(object, shown);
}

void TutorialPanel::OnDestroy() {
    subscriptions.ReleaseAll();
}

}  // namespace quellon::ProjectInitializer::UI
