#pragma once

#include "commons/ui/panel.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace quellon {
class LevelNumbersPanel;
}
namespace quellon::Vantrel::UI {
class MissionPanel;
}

namespace quellon::ProjectInitializer::UI {

// The screen before every level: its number, the coins, the zone strip, the mission and the store
// button. A press anywhere else on it starts the level; the panel then hides but stays open (and on
// the window's stack), so the back key never quits once it has shown.
//
// The store button is interactive once the store is ready, also when it became ready before the
// panel existed.
class HomePanel : public Commons::UI::Panel, public eng::ui::IPointerDownHandler {
  public:
    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    // Prepares the mission line first.
    void Open() override;

    // The start button, and a press on the panel's area.
    void StartLevelButtonPressed();
    void OnStorePanelButtonClicked();
    void OnPointerDown(const eng::ui::PointerData& data) override;

    // Designer-set.
    eng::Ref<eng::ui::Text> levelNumber;
    eng::Ref<eng::ui::Text> ownedCurrencyAmountTxt;
    eng::Ref<LevelNumbersPanel> levelNumbersPanel;
    eng::Ref<Vantrel::UI::MissionPanel> missionPanel;
    eng::Ref<eng::ui::Button> storeButton;

  protected:
    void OnDestroy() override;

  private:
    void SetupForLevel(int levelIndex);
    void ShowBalance(int balance);
    void SetStoreButtonInteractable(bool interactable);

    // Kept while the panel is hidden (its object inactive): released only when it is destroyed.
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
