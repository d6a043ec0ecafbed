/*
 * Shows the won-level screen and leads from it to the next level or back to the same one. A zone
 * unlock is only noted when its event comes; the level result then reads that note, locks both
 * buttons and opens the zone pop-up. The unlock must therefore arrive before the result, or it
 * waits for the next win. Next goes through the skin pop-up when there is one to show, and the
 * next level then starts from the pop-up's closing instead of from the click.
 */
#include "game/ui/level_success_panel.h"

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system.h"
#include "commons/shop/currency_system.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/init/game_systems.h"
#include "game/store/store_system.h"
#include "game/ui/currency_counter_panel.h"
#include "game/ui/result_panel_ads.h"
#include "game/ui/skin_unlock_popup.h"
#include "game/ui/ui_fx_events.h"
#include "game/ui/zone_unlock_popup.h"

namespace quellon::ProjectInitializer::UI {

namespace {

using Commons::Init::BaseGameSystems;
using Vantrel::Init::GameSystems;
using Vantrel::Store::StoreSystem;

constexpr float kSkinPopupDelay = 0.1f;

}  // namespace

void LevelSuccessPanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    const eng::WeakObject owner = Weak();
    subscriptions.Add(Commons::Levels::LevelEvents::OnLevelResulted.Subscribe(
        [this](int, bool success) { OnLevelResulted(success); }, owner));
    subscriptions.Add(ZoneSystem::OnZoneUnlocked.Subscribe(
        [this](ZoneSystem::ZoneType type) { OnZoneUnlocked(type); }, owner));
    // One list lets cleaning, close handling and the open check treat both pop-ups alike. An unset
    // pop-up leaves a null entry, which each loop skips.
    popupPanels = {zoneUnlockPopup.Get(), skinUnlockPopup.Get()};
    for (const eng::Ref<PopupPanel>& popup : popupPanels) {
        if (PopupPanel* panel = popup.Get())
            subscriptions.Add(panel->OnPanelClosed.Subscribe([this] { OnPopupClosed(); }, owner));
    }
    if (eng::ui::Button* button = nextLevelButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { NextButtonPressed(); }, owner));
    if (eng::ui::Button* button = restartButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { RestartButtonPressed(); }, owner));
}

void LevelSuccessPanel::OnDestroy() {
    subscriptions.ReleaseAll();
    // Held outside the set, so it needs a release of its own.
    skinPopupClosed.Release();
}

void LevelSuccessPanel::OnZoneUnlocked(ZoneSystem::ZoneType type) {
    unlockedZoneType = type;
    zoneUnlocked = true;
}

void LevelSuccessPanel::OnLevelResulted(bool success) {
    if (!success) return;
    ShowResultInterstitial(true);
    // The coin tracker has already paid this level's reward on the same event.
    if (eng::ui::Text* balance = ownedCurrencyAmountTxt.Get())
        balance->SetText(eng::Text::Int(BaseGameSystems::CurrencySystem()->SoftCurrencyAmount()));
    CurrencyCounterPanel* counter = currencyCounterPanel.Get();
    if (counter != nullptr) counter->CleanUp();
    // Done before the zone pop-up is set up below, so the cleaning cannot undo that setup.
    for (const eng::Ref<PopupPanel>& popup : popupPanels) {
        if (PopupPanel* panel = popup.Get()) panel->CleanUp();
    }
    if (zoneUnlocked) {
        SetButtonsInteractable(false);
        if (ZoneUnlockPopup* popup = zoneUnlockPopup.Get()) {
            popup->Setup(unlockedZoneType);
            // Opens as the breakdown finishes.
            popup->Open(counter != nullptr ? counter->PanelSetupTime() : 0.0f);
        }
    }
    Open();
    if (counter != nullptr) counter->SetupPanel();
    UIFxEvents::TriggerSuccessPanelShown();
    // The note is used up, so a later win without an unlock opens no zone pop-up.
    zoneUnlocked = false;
}

void LevelSuccessPanel::OnPopupClosed() {
    UIFxEvents::TriggerCloseWindow();
    for (const eng::Ref<PopupPanel>& popup : popupPanels) {
        // Runs when either pop-up closes; while the other is still open the buttons stay as they
        // are.
        if (const PopupPanel* panel = popup.Get(); panel != nullptr && panel->IsOpen()) return;
    }
    SetButtonsInteractable(true);
}

void LevelSuccessPanel::NextButtonPressed() {
    ShowResultInterstitial(false);
    StoreSystem* store = GameSystems::StoreSystem();
    SkinUnlockPopup* popup = skinUnlockPopup.Get();
    // The partial skin's presence is tested here because the next line dereferences it. If any
    // part is missing, the click starts the next level at once.
    if (store != nullptr && store->PartialSkinState() && StoreSystem::IsInitialized && popup != nullptr) {
        popup->Setup(&*store->PartialSkinState());
        // Asked only after Setup has handed over the skin. A no falls through to the normal start
        // below.
        if (popup->WillIBeShown()) {
            // Subscribed before opening, so the closing cannot be missed. This panel stays open
            // under the pop-up, and OnSkinPopupClosed finishes what the click began.
            skinPopupClosed = popup->OnPanelClosed.Subscribe([this] { OnSkinPopupClosed(); }, Weak());
            popup->Open(kSkinPopupDelay);
            return;
        }
    }
    UIFxEvents::TriggerButtonClicked();
    StartNextLevel();
    Close();
}

void LevelSuccessPanel::OnSkinPopupClosed() {
    Close();
    UIFxEvents::TriggerButtonClicked();
    StartNextLevel();
    // The subscription serves one showing only. If it stayed, any later closing of this pop-up
    // would start another level.
    skinPopupClosed.Release();
}

void LevelSuccessPanel::RestartButtonPressed() {
    ShowResultInterstitial(false);
    UIFxEvents::TriggerButtonClicked();
    Commons::Levels::LevelSystem* levels = BaseGameSystems::LevelSystem();
    // The win has already advanced the index: step back so the level just won is played again.
    Commons::Data::Persistence::Instance().SetData<int>(Commons::Data::CommonData::LevelIndex,
                                                        levels->LevelIndex() - 1);
    // Must follow the write, so that the restart finds the earlier index. A win at index 4 has
    // left 5 stored, and 5 - 1 puts 4 back.
    levels->RestartLevel(false);
    Close();
}

void LevelSuccessPanel::StartNextLevel() {
    BaseGameSystems::LevelSystem()->StartNextLevel(false);
}

// Restart and next are locked together, so neither can leave the screen while a pop-up is up.
void LevelSuccessPanel::SetButtonsInteractable(bool interactable) {
    if (eng::ui::Button* button = restartButton.Get()) button->SetInteractable(interactable);
    if (eng::ui::Button* button = nextLevelButton.Get()) button->SetInteractable(interactable);
}

}  // namespace quellon::ProjectInitializer::UI
