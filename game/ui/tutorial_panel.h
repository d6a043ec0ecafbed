#pragma once

#include <vector>

#include "commons/ui/panel.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"

namespace eng {
class SceneObject;
}

namespace quellon::ProjectInitializer::UI {

// Hints over the first levels: how to aim, flick and use trampolines. It shows when such a level
// starts and goes at the first tap or when the level ends. The aim hint shows only until the first
// tap of the run.
class TutorialPanel : public Commons::UI::Panel {
  public:
    void Initialize(Panel* previous, Commons::UI::IWindow* window) override;
    // Shows the timed hints for tutorialDuration seconds of real time.
    void Open() override;
    // Hides the panel's object; it still counts as open.
    void Hide();

    // Designer-set.
    bool showTutorials = false;
    // 0 or less: every level.
    int lastLevelWhereTutorialIsShown = 0;
    std::vector<eng::Ref<eng::SceneObject>> timedObjects;
    float tutorialDuration = 3.0f;
    eng::Ref<eng::SceneObject> flickTutorialPanel;
    eng::Ref<eng::SceneObject> aimTutorialPanel;
    eng::Ref<eng::SceneObject> trampolineTutorialPanel;

  protected:
    void OnDestroy() override;

  private:
    void OnLevelStarted(int levelIndex);
    void OnTapReceived();
    void ShowTimedObjects(bool shown);

    // Kept while the panel is hidden (its object inactive): released only when it is destroyed.
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
