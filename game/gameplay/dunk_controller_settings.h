#pragma once

#include "game/gameplay/dunk_controller_continuous_tap_settings.h"
#include "game/gameplay/dunk_controller_tap_timing_settings.h"

namespace quellon {

// Both dunk schemes' tuning; the level uses one of them.
struct DunkControllerSettings {
    DunkControllerContinuousTapSettings continuousTapSettings;
    DunkControllerTapTimingSettings tapTimingSettings;
};

}  // namespace quellon
