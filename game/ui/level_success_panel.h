#pragma once

#include <vector>

#include "commons/ui/panel.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/progression/zone_system.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace quellon {
class CurrencyCounterPanel;
class PopupPanel;
class SkinUnlockPopup;
class ZoneUnlockPopup;
}  // namespace quellon

namespace quellon::ProjectInitializer::UI {

// The screen after a won level: the balance and the coin breakdown, the zone pop-up when the level
// finished a zone, and on next the free skin's pop-up before the next level starts. Restart replays the
// level just won.
class LevelSuccessPanel final : public Commons::UI::Panel {
  public:
    bool HasFrameHooks() const override { return false; }

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    void NextButtonPressed();
    void RestartButtonPressed();

    // Designer-set.
    eng::Ref<eng::ui::Button> restartButton;
    eng::Ref<eng::ui::Button> nextLevelButton;
    eng::Ref<CurrencyCounterPanel> currencyCounterPanel;
    eng::Ref<ZoneUnlockPopup> zoneUnlockPopup;
    eng::Ref<SkinUnlockPopup> skinUnlockPopup;
    eng::Ref<eng::ui::Text> ownedCurrencyAmountTxt;

  protected:
    void OnDestroy() override;

  private:
    void OnLevelResulted(bool success);
    void OnZoneUnlocked(ZoneSystem::ZoneType type);
    void OnPopupClosed();
    void OnSkinPopupClosed();
    void SetButtonsInteractable(bool interactable);
    void StartNextLevel();

    bool zoneUnlocked = false;
    ZoneSystem::ZoneType unlockedZoneType = ZoneSystem::ZoneType::City;
    // The zone pop-up, then the skin pop-up.
    std::vector<eng::Ref<PopupPanel>> popupPanels;
    eng::SubscriptionSet subscriptions;
    // Only while the skin pop-up shown from next is open; a second next replaces it.
    eng::Subscription skinPopupClosed;
};

}  // namespace quellon::ProjectInitializer::UI
