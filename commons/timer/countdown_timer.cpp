/*
 * Holds one countdown's state and callbacks; the remaining time is set from outside, and progress
 * is derived from it on demand.
 */
#include "commons/timer/countdown_timer.h"

#include <algorithm>

namespace quellon::Commons::Utility::Timer {

CountdownTimer::CountdownTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                               TimerCallback callback, TimerProgressCallback percentCallback,
                               eng::CallbackOwner owner)
    : id_(std::move(id)),
      callback_(std::move(callback)),
      percentCallback_(std::move(percentCallback)),
      duration_(duration),
      remaining_(duration),
      scope_(scope),
      obsolete_(obsolete),
      owner_(owner) {}

// Re-arms the timer with its current duration, including one changed by SetDuration; registering
// it again is left to the caller.
void CountdownTimer::Reset() {
    obsolete_ = false;
    remaining_ = duration_;
}

float CountdownTimer::Progress() const {
    // A timer of no length is over as soon as it is looked at.
    if (duration_ <= 0.0f) return 1.0f;
    // The check above keeps the clamp bounds in order. Duration 10 with 4 left gives 0.6; an
    // overshoot to -0.2 gives exactly 1.
    return (duration_ - std::clamp(remaining_, 0.0f, duration_)) / duration_;
}

void CountdownTimer::SetCallbacks(TimerCallback callback, TimerProgressCallback percentCallback) {
    callback_ = std::move(callback);
    percentCallback_ = std::move(percentCallback);
}

}  // namespace quellon::Commons::Utility::Timer
