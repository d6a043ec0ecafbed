#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quellon::Commons::Utility::Timer::Timeout {

// Watches one operation at a time: Set starts the clock, Reset stops it, and if the delay runs out
// first onTimeOut gets the label the operation was set with.
class TimeoutHandler {
  public:
    using TimeoutCallback = std::function<void(const std::string&)>;

    TimeoutHandler(float operationTimeoutDelay, TimeoutCallback onTimeOut);
    TimeoutHandler(const TimeoutHandler&) = delete;
    TimeoutHandler& operator=(const TimeoutHandler&) = delete;

    // Restarts the full delay, also while a previous run is still counting.
    void Set(const std::string& id);
    void Reset();
    bool HasTimedOut() const { return hasTimedout_; }

  private:
    void OnTimeout(const std::string& timerId);

    float operationTimeoutDelay_;
    bool hasTimedout_ = false;
    std::string expectedID_;
    std::string expectedTimeoutID_;
    TimeoutCallback onTimeOut_;
    // Owns the timers' callbacks, which point back here: once the handler is gone they stay silent.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace quellon::Commons::Utility::Timer::Timeout
