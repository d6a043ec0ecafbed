#pragma once

#include "engine/math/color.h"

namespace quellon {

// The dunk bar that taps fill and time drains, judged by the fill when time runs out.
struct DunkControllerContinuousTapSettings {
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

}  // namespace quellon
