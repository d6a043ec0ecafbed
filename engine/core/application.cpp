#include "engine/core/application.h"

namespace eng {

namespace {

int applicationTargetFrameRate = Application::kFrontEndPace;

}  // namespace

int Application::TargetFrameRate() {
    return applicationTargetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    applicationTargetFrameRate = framesPerSecond;
}

}  // namespace eng
