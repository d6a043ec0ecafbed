#pragma once

#include "commons/ui/panel.h"
#include "engine/events/request.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/gameplay/dunk_controller_settings.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng
namespace eng::ui {
class Image;
class RectNode;
class Text;
}  // namespace eng::ui

namespace quellon {
class DunkBarUI;
class DunkBarUITapTiming;
class LevelNumbersPanel;
class Shooter;
}  // namespace quellon
namespace quellon::Vantrel::UI {
class MissionPanel;
}

namespace quellon::ProjectInitializer::UI {

// The panel over a level in play: level number, coins, zone strip, mission, the fever bar, the dunk
// bar, and short feedback for passes, dunks and long shots. It opens when the level starts and closes
// when the level's result is in.
//
// The dunk bar takes its settings from the level's dunk controller. The panel is built before any
// level exists, so besides asking once at initialisation it asks again on every level created (the
// level's controller answers from then on).
class LevelPanel : public Commons::UI::Panel {
  public:
    // Answered by the level's dunk controller with its settings.
    static inline eng::Request<DunkController::Settings()> OnRequestDunkBarUIInitialization;

    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    // Shows the balance first.
    void Open() override;
    // The restart button: the same level again, waiting for its start.
    void ResetLevel();
    // The dunk bar in use, set up with these settings (none keeps its designed look).
    void SetupDunkControllerUI(const DunkController::Settings* settings);

    DunkBarUI* CurrentDunkBarUI() const { return dunkBarUI; }

    // Designer-set.
    eng::Ref<eng::ui::Text> levelIndex;
    eng::Ref<eng::SceneObject> resetButton;
    eng::Ref<eng::ui::RectNode> feverBarParent;
    eng::Ref<eng::ui::Image> feverBarFillImg;
    eng::Ref<eng::Animator> passSuccessAnimator;
    eng::Ref<eng::Animator> popUpFeedbackAnimator;
    eng::Ref<LevelNumbersPanel> levelNumbersPanel;
    eng::Ref<eng::ui::Text> ownedCurrencyAmountTxt;
    eng::Ref<Vantrel::UI::MissionPanel> missionPanel;
    eng::Ref<DunkBarUITapTiming> dunkBarUITapTiming;

    DunkBarUI* dunkBarUI = nullptr;
    float targetFeverFill = 0.0f;

  protected:
    void OnDestroy() override;

  private:
    void OnLevelStarted();
    void OnPlayerLevelEnded();
    void OnLevelResulted();
    void OnFeverPercentageUpdated(float percentage);
    void OnFeverActivated(float duration);
    void OnBallReceived(bool perfect, bool initialReceiver);
    void OnDunkSucceeded(bool amazing, bool backboardBreak);
    void OnShotScored(bool longRange);
    void OnMissionResulted(bool success);
    // Asks the level's dunk controller for its settings.
    void RequestDunkBarSettings();
    void DisableDunkBar();
    void PlayFeedback(eng::Animator* animator, const char* state);

    // Kept while the panel is hidden (its object inactive): released only when it is destroyed.
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
