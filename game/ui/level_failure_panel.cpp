/*
 * Shows the lost-level screen and turns its two buttons into a restart or a skip. Initialize
 * subscribes to the level result, the mission failure and the button clicks; a lost result then
 * fills in the balance and opens the panel. Both ways out close the panel and bring back the
 * try-again headline, so a mission headline does not carry over to the next loss.
 */
#include "game/ui/level_failure_panel.h"

#include "commons/init/base_game_systems.h"
#include "commons/levels/level_events.h"
#include "commons/levels/level_system.h"
#include "commons/shop/currency_system.h"
#include "engine/core/format.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/gameplay/level_controller.h"
#include "game/init/game_systems.h"
#include "game/ui/currency_counter_panel.h"
#include "game/ui/result_panel_ads.h"
#include "game/ui/ui_fx_events.h"

namespace quellon::ProjectInitializer::UI {

using Commons::Init::BaseGameSystems;

void LevelFailurePanel::RegisterEvents(eng::EventLog& log) {
    log.Register("LevelFailurePanel.OnSkipLevelRequested", OnSkipLevelRequested);
}

void LevelFailurePanel::Initialize(Panel* previousPanel, Commons::UI::IWindow* owningWindow) {
    Panel::Initialize(previousPanel, owningWindow);
    // The handlers below capture a raw this, so none may run once the panel is gone; OnDestroy
    // drops the whole set.
    const eng::WeakObject owner = Weak();
    subscriptions.Add(Commons::Levels::LevelEvents::OnLevelResulted.Subscribe(
        [this](int, bool success) { OnLevelResulted(success); }, owner));
    // Only switches the headline. OnLevelResulted never touches it, so the right one shows
    // whichever of the two events comes first.
    subscriptions.Add(LevelController::OnLevelFailedFromMissionNotComplete.Subscribe(
        [this] { ShowMissionFailedHeadline(true); }, owner));
    if (eng::ui::Button* button = restartButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { RestartButtonPressed(); }, owner));
    if (eng::ui::Button* button = skipLevelRVButton.Get())
        subscriptions.Add(button->onClick.Subscribe([this] { SkipLevelRVButtonPressed(); }, owner));
}

void LevelFailurePanel::OnDestroy() {
    subscriptions.ReleaseAll();
}

void LevelFailurePanel::OnLevelResulted(bool success) {
    if (success) return;
    ShowResultInterstitial(true);
    CurrencyCounterPanel* counter = currencyCounterPanel.Get();
    if (counter != nullptr) counter->CleanUp();
    if (eng::ui::Text* balance = ownedCurrencyAmountTxt.Get())
        balance->SetText(eng::Text::Int(BaseGameSystems::CurrencySystem()->SoftCurrencyAmount()));
    Open();
    // The counter is cleaned before the panel opens and set up only after it.
    if (counter != nullptr) counter->SetupPanel();
    UIFxEvents::TriggerFailPanelShown();
}

void LevelFailurePanel::RestartButtonPressed() {
    ShowResultInterstitial(false);
    UIFxEvents::TriggerButtonClicked();
    BaseGameSystems::LevelSystem()->RestartLevel(false);
    Close();
    ShowMissionFailedHeadline(false);
}

void LevelFailurePanel::SkipLevelRVButtonPressed() {
    AdsManagerSystem* ads = Vantrel::Init::GameSystems::AdsManagerSystem();
    // Without an ads system the click does nothing and the panel stays open, with restart still
    // available.
    if (ads == nullptr) return;
    // The video ends later, when the panel may no longer exist, so the callback looks it up again
    // through a Ref instead of capturing this. An unfinished video or a missing panel raises no
    // skip.
    const eng::Ref<LevelFailurePanel> self(this);
    ads->ShowRewardedVideo([self](bool hasFinished) {
        LevelFailurePanel* panel = self.Get();
        if (!hasFinished || panel == nullptr) return;
        OnSkipLevelRequested.Raise();
        panel->Close();
        panel->ShowMissionFailedHeadline(false);
    });
}

void LevelFailurePanel::ShowMissionFailedHeadline(bool missionFailed) {
    if (eng::SceneObject* text = tryAgainText.Get()) text->SetActive(!missionFailed);
    if (eng::SceneObject* text = missionFailedText.Get()) text->SetActive(missionFailed);
}

}  // namespace quellon::ProjectInitializer::UI
