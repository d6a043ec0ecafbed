/*
 * Applies a fixed frame rate target once, at creation, if target60Fps is set.
 */
#include "commons/utility/game_utility.h"

#include "engine/core/application.h"

namespace quellon::Commons::Utility {

void GameUtility::OnCreate() {
    if (target60Fps) eng::Application::SetTargetFrameRate(kTargetFrameRate);
}

}  // namespace quellon::Commons::Utility
