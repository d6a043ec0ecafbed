#include "commons/timer/timeout_handler.h"

#include "commons/timer/timer_utility.h"
#include "engine/core/log.h"

namespace quellon::Commons::Utility::Timer::Timeout {

TimeoutHandler::TimeoutHandler(float operationTimeoutDelay, TimeoutCallback onTimeOut)
    : operationTimeoutDelay_(operationTimeoutDelay), onTimeOut_(std::move(onTimeOut)) {}

void TimeoutHandler::Set(const std::string& id) {
    TimerUtility* timers = TimerUtility::Instance();
    if (timers == nullptr) {
        eng::Log::Error("[TimeoutHandler] No TimerUtility in the loaded scenes; '" + id + "' is not watched");
        return;
    }
    if (!expectedID_.empty()) timers->CancelTimer(expectedID_);
    expectedTimeoutID_ = id;
    hasTimedout_ = false;
    expectedID_ = timers->RegisterTimer(
        operationTimeoutDelay_, CountdownScope::Game,
        [this](const std::string& timerId) { OnTimeout(timerId); }, {}, lifetime_);
}

void TimeoutHandler::Reset() {
    hasTimedout_ = false;
    expectedTimeoutID_.clear();
    if (!expectedID_.empty()) {
        if (TimerUtility* timers = TimerUtility::Instance()) timers->CancelTimer(expectedID_);
    }
    expectedID_.clear();
}

void TimeoutHandler::OnTimeout(const std::string& timerId) {
    if (timerId != expectedID_) return;
    // An id is held only while its timer is pending: once it has ended, the service may give it out
    // again, and cancelling it later would stop someone else's timer.
    expectedID_.clear();
    hasTimedout_ = true;
    // A copy: the callback may Reset or Set the handler, which rewrites the label it was handed.
    const std::string label = expectedTimeoutID_;
    if (onTimeOut_) onTimeOut_(label);
}

}  // namespace quellon::Commons::Utility::Timer::Timeout
