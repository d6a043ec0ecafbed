#pragma once

#include "commons/ui/panel.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace eng {
class EventLog;
class SceneObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace quellon {
class CurrencyCounterPanel;
}

namespace quellon::ProjectInitializer::UI {

// The screen after a lost level: the balance and the coin breakdown, a headline saying whether the
// mission was what failed, a retry, and a skip to the next level for a watched rewarded video.
class LevelFailurePanel final : public Commons::UI::Panel {
  public:
    bool HasFrameHooks() const override { return false; }

    // The player watched the rewarded video: the level controller skips the level.
    static inline eng::Event<> OnSkipLevelRequested;
    static void RegisterEvents(eng::EventLog& log);

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    void RestartButtonPressed();
    void SkipLevelRVButtonPressed();

    // Designer-set.
    eng::Ref<CurrencyCounterPanel> currencyCounterPanel;
    eng::Ref<eng::ui::Text> ownedCurrencyAmountTxt;
    eng::Ref<eng::SceneObject> tryAgainText;
    eng::Ref<eng::SceneObject> missionFailedText;
    eng::Ref<eng::ui::Button> restartButton;
    eng::Ref<eng::ui::Button> skipLevelRVButton;

  protected:
    void OnDestroy() override;

  private:
    void OnLevelResulted(bool success);
    // Shows one headline and hides the other.
    void ShowMissionFailedHeadline(bool missionFailed);

    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
