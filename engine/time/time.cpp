#include "engine/time/time.h"

#include <cassert>

namespace eng {

namespace {
TimeState fallbackState;
TimeState* boundState = &fallbackState;
}  // namespace

void Time::Bind(TimeState* state) {
    boundState = state != nullptr ? state : &fallbackState;
}
TimeState& Time::State() {
    return *boundState;
}

float Time::Scale() {
    return boundState->pendingScale;
}
void Time::SetScale(float scale) {
    boundState->pendingScale = scale < 0.0f ? 0.0f : scale;
}
float Time::Delta() {
    return boundState->delta;
}
float Time::RealDelta() {
    return boundState->realDelta;
}
double Time::GameTime() {
    return boundState->gameTime;
}
double Time::RealTimeSinceStartup() {
    return boundState->realTime;
}
std::int64_t Time::FrameCount() {
    return boundState->frameCount;
}
float Time::FixedDelta() {
    return boundState->fixedDelta;
}

}  // namespace eng
