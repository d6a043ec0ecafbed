/*
 * Runs the home screen by passing store, level and currency events to the matching widgets.
 * Initialize subscribes and then fills the panel for the current level; each new level refreshes
 * it and opens it again. A pointer press on the panel hides it and starts the level. The
 * subscriptions share one set, which OnDestroy releases.
 */
#include "game/ui/home_panel.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/shop/currency_system.h"
#include "engine/core/format.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/ui/level_numbers_panel.h"
#include "game/ui/mission_panel.h"
#include "game/ui/store_panel.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Init::BaseGameSystems;
using Commons::Levels::LevelEvents;
using Commons::Shop::CurrencySystem;
using Vantrel::Init::GameSystems;
using Vantrel::Store::StoreSystem;

void HomePanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    const eng::WeakObject owner = Weak();
    subscriptions.Add(
        StoreSystem::OnStoreIsReady.Subscribe([this] { SetStoreButtonInteractable(true); }, owner));
    subscriptions.Add(Vantrel::UI::StorePanel::OnStorePanelStateUpdated.Subscribe(
        [this](bool open) {
            if (Vantrel::UI::MissionPanel* mission = missionPanel.Get())
                mission->GetObject().SetActive(!open);
        },
        owner));
    subscriptions.Add(LevelEvents::OnLevelCreated.Subscribe(
        [this](int levelIndex) {
            // The contents are set before Open, so the panel opens with the new level's number and
            // balance.
            SetupForLevel(levelIndex);
            Open();
        },
        owner));
    subscriptions.Add(CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe(
        [this](int balance, int, bool) { ShowBalance(balance); }, owner));
    if (eng::ui::Button* button = storeButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { OnStorePanelButtonClicked(); }, owner));
    // The current level may have been created before the subscription above, so its values are
    // read directly instead of waiting for the event.
    SetupForLevel(BaseGameSystems::LevelSystem()->LevelIndex());
    // The store gets ready when the start-up scene loads, before any panel exists to hear it.
    const StoreSystem* store = GameSystems::StoreSystem();
    if (store != nullptr && store->IsReady()) SetStoreButtonInteractable(true);
}

void HomePanel::SetupForLevel(int levelIndex) {
    // Only a missing store is handled here. The button is switched on by OnStoreIsReady or by the
    // check in Initialize, so a new level leaves a ready store's button alone.
    if (GameSystems::StoreSystem() == nullptr) SetStoreButtonInteractable(false);
    // Level indices start at 0, so index 0 reads as "Level 1".
    if (eng::ui::Text* text = levelNumber.Get())
        text->SetText(eng::Text::Composite("Level {0}", levelIndex + 1));
    ShowBalance(BaseGameSystems::CurrencySystem()->SoftCurrencyAmount());
    if (LevelNumbersPanel* strip = levelNumbersPanel.Get()) strip->SetupPanel(levelIndex);
}

void HomePanel::Open() {
    // Done before the base class opens the panel, so the mission panel is already prepared for the
    // level by then.
    if (Vantrel::UI::MissionPanel* mission = missionPanel.Get()) mission->PrepareForLevel();
    Panel::Open();
}

void HomePanel::StartLevelButtonPressed() {
    UIFxEvents::TriggerButtonClicked();
    // Hidden first, so the panel is out of the way before anything StartLevel sets off.
    SetHidden(true);
    BaseGameSystems::LevelSystem()->StartLevel();
}

void HomePanel::OnStorePanelButtonClicked() {
    // Without a store system the press does nothing.
    if (StoreSystem* store = GameSystems::StoreSystem()) store->OpenStore();
}

// The level starts when the pointer goes down, without waiting for the release.
void HomePanel::OnPointerDown(const eng::ui::PointerData& /*data*/) {
    StartLevelButtonPressed();
}

void HomePanel::ShowBalance(int balance) {
    if (eng::ui::Text* text = ownedCurrencyAmountTxt.Get()) text->SetText(eng::Text::Int(balance));
}

void HomePanel::SetStoreButtonInteractable(bool interactable) {
    if (eng::ui::Button* button = storeButton.Get()) button->SetInteractable(interactable);
}

void HomePanel::OnDestroy() {
    // The handlers hold a plain pointer to this panel, so they must not be called once it is gone.
    subscriptions.ReleaseAll();
}

}  // namespace quellon::ProjectInitializer::UI
