#include "game/ui/store_panel.h"

#include "engine/events/event_log.h"
#include "engine/ui/button.h"
#include "game/init/game_systems.h"
#include "game/store/store_system.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::Vantrel::UI {

void StorePanel::RegisterEvents(eng::EventLog& log) {
    log.Register("StorePanel.OnStorePanelStateUpdated", OnStorePanelStateUpdated, "open");
}

void StorePanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    const eng::WeakObject owner = Weak();
    subscriptions.Add(Store::StoreSystem::OnStoreClicked.Subscribe([this] { OnStoreClicked(); }, owner));
    if (eng::ui::Button* button = closeButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { OnCloseButtonClicked(); }, owner));
    if (Store::StoreSystem* store = Init::GameSystems::StoreSystem()) store->HandleGUIInitialization();
}

void StorePanel::OnDestroy() {
    subscriptions.ReleaseAll();
}

void StorePanel::OnStoreClicked() {
    UIFxEvents::TriggerButtonClicked();
    Open();
}

void StorePanel::OnOpened() {
    Panel::OnOpened();
    OnStorePanelStateUpdated.Raise(true);
}

void StorePanel::OnBackButtonPressed() {
    OnCloseButtonClicked();
}

void StorePanel::OnCloseButtonClicked() {
    UIFxEvents::TriggerCloseWindow();
    Close();
    if (Store::StoreSystem* store = Init::GameSystems::StoreSystem()) store->StoreClosed();
    OnStorePanelStateUpdated.Raise(false);
}

}  // namespace quellon::Vantrel::UI
