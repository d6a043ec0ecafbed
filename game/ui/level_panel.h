#pragma once

#include "engine/events/request.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/gameplay/dunk_controller_settings.h"

namespace quellon {
class DunkBarUI;
class DunkBarUITapTiming;
}  // namespace quellon

namespace quellon::ProjectInitializer::UI {

// The in-level panel, for now only its dunk bar: set up on each level's creation from the level's
// dunk controller, shown while a dunker holds the ball, fed the bar's value.
class LevelPanel : public eng::Component {
  public:
    // Answered by the level's dunk controller with its settings.
    static inline eng::Request<DunkController::Settings()> OnRequestDunkBarUIInitialization;

    // No answer sets the bar up without settings.
    void SetupDunkControllerUI();

    DunkBarUI* CurrentDunkBarUI() const { return dunkBarUI; }

    // Designer-set.
    eng::Ref<DunkBarUITapTiming> dunkBarUITapTiming;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void DisableDunkBar();

    DunkBarUI* dunkBarUI = nullptr;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon::ProjectInitializer::UI
