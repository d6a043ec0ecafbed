/*
 * Opens the panel when a level is being destroyed, closes it when a level is created, and ignores
 * a repeat of either event by checking whether the panel is already open.
 */
#include "game/ui/level_loading_panel.h"

#include "commons/levels/level_events.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Levels::LevelEvents;

void LevelLoadingPanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    const eng::WeakObject owner = Weak();
    subscriptions.Add(LevelEvents::OnLevelDestroying.Subscribe(
        [this](int) {
            if (!IsOpen()) Open();
        },
        owner));
    subscriptions.Add(LevelEvents::OnLevelCreated.Subscribe(
        [this](int) {
            if (IsOpen()) Close();
        },
        owner));
}

void LevelLoadingPanel::OnDestroy() {
    subscriptions.ReleaseAll();
}

void LevelLoadingPanel::Open() {
    Panel::Open();
    // The last sibling is drawn on top. Panels may have been reordered since the last showing, so
    // this is redone on every open.
    GetObject().GetTransform().SetAsLastSibling();
}

}  // namespace quellon::ProjectInitializer::UI
