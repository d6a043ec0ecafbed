/*
 * Completes the Settings type that DunkController only declares, keeping the values of both tap
 * schemes side by side.
 */
#pragma once

#include "game/gameplay/dunk_controller.h"
#include "game/gameplay/dunk_controller_continuous_tap.h"
#include "game/gameplay/dunk_controller_tap_timing.h"

namespace quellon {

struct DunkController::Settings {
    DunkControllerContinuousTap::Settings continuousTapSettings;
    DunkControllerTapTiming::Settings tapTimingSettings;
};

}  // namespace quellon
