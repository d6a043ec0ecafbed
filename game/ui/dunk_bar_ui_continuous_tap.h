#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"
#include "engine/ui/image.h"
#include "game/gameplay/dunk_controller_continuous_tap.h"
#include "game/ui/dunk_bar_ui.h"

namespace quellon {

// The filling bar: its fill and colour ease towards each new value; a tap hint shows for a moment
// when the bar appears.
class DunkBarUIContinuousTap final : public DunkBarUI {
  public:
    // The colour of a fill: each band blends from its own colour towards the next band's; at or
    // above the backboard minimum, the backboard colour.
    static eng::Color BandColour(const DunkControllerContinuousTap::Settings& settings, float value);

    // Keeps the continuous-tap settings; none keeps the defaults.
    void Setup(const DunkController::Settings* settings) override;
    void DunkBarFillUpdated(float value) override;
    void Enable() override;
    void Disable() override;

    float TargetDunkBarFill() const { return targetDunkBarFill; }

    // Designer-set.
    eng::Ref<eng::ui::Image> dunkBarFillImg;
    eng::Ref<eng::SceneObject> dunkTapTutorial;
    float tapTutorialActiveDuration = 1.5f;    // real seconds
    float barFillSmootheningDuration = 0.05f;  // game seconds

  private:
    DunkControllerContinuousTap::Settings settings;
    float targetDunkBarFill = 0.0f;
    std::string tutorialTimer;
};

}  // namespace quellon
