#pragma once

#include "platform/publisher/simulated_ad_look.h"

namespace vantrel::app {

// The simulated ads in the game's palette and panel sprites, from the catalogue bound for the run.
eng::platform::SimulatedAdLook AdLookFromContent();

}  // namespace vantrel::app
