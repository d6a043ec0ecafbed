/*
 * Holds two process-wide values, the wished frame rate and the quit request; code here only stores
 * and returns them, and no call withdraws a quit.
 */
#include "engine/core/application.h"

namespace eng {

namespace {

int applicationTargetFrameRate = Application::kFrontEndPace;
bool applicationQuitRequested = false;

}  // namespace

int Application::TargetFrameRate() {
    return applicationTargetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    applicationTargetFrameRate = framesPerSecond;
}

void Application::Quit() {
    applicationQuitRequested = true;
}

bool Application::QuitRequested() {
    return applicationQuitRequested;
}

}  // namespace eng
