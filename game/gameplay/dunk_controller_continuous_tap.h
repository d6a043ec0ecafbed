#pragma once

#include "engine/math/color.h"
#include "game/gameplay/dunk_controller.h"

namespace quellon {

// Every tap fills the bar, which drains on real time; judged by the fill when time runs out.
class DunkControllerContinuousTap final : public DunkController {
  public:
    struct Settings {
        float dunkEventDuration = 2.0f;  // real seconds
        float barFillRatePerTap = 0.2f;
        float barDepletionRate = 0.3f;          // per real second
        float minBarFillPercentForDunk = 0.3f;  // the fill must exceed this to dunk
        float minBarFillPercentForAmazingDunk = 0.8f;
        float minBarFillPercentForBackboardBreak = 0.9f;
        // The bar's colour per band.
        eng::Color failDunkClr = eng::kRed;
        eng::Color coolDunkClr{1.0f, 0.92156863f, 0.015686275f, 1.0f};
        eng::Color amazingDunkClr = eng::kGreen;
        eng::Color backboardBreakClr = eng::kGreen;
    };

    // The frame that ends the event still drains the bar and reports it, as the tap-timing bar
    // reports its last value.
    void Update(float unscaledDeltaTime) override;
    void OnTapInputReceived() override;
    float DunkEventDuration() const override;
};

}  // namespace quellon
