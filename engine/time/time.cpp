/*
 * Serves the time values through a pointer to the bound TimeState. That pointer is never null: it
 * starts at a fallback state and Bind(nullptr) returns to it, so the getters also work with
 * nothing bound.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/format.h"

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

// Gives the pending scale, so a value just set reads back at once.
float Time::Scale() {
    return boundState->pendingScale;
}
void Time::SetScale(float scale) {
    // NaN needs the finite test, as comparing it with 0 is false.
    if (!std::isfinite(scale) || scale < 0.0f) {
        throw ArgumentOutOfRangeError(
            "scale", "Time scale must be a finite number of at least 0, not " + Text::Shortest(scale) + ".");
    }
    boundState->pendingScale = std::min(scale, kMaxScale);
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
