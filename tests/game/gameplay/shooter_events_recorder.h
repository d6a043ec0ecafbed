#pragma once

#include <string>
#include <vector>

#include "engine/events/subscription.h"

namespace quellon::gameplay_testing {

// Listens to the shooters' nine events and the ball's failed-shot event while it lives, logging each
// raise as "<Event>(<shooter name>, <args>)", e.g. "OnBallReceived(Shooter_B, False, True)".
class ShooterEventsRecorder {
  public:
    ShooterEventsRecorder();
    ShooterEventsRecorder(const ShooterEventsRecorder&) = delete;
    ShooterEventsRecorder& operator=(const ShooterEventsRecorder&) = delete;

    const std::vector<std::string>& Log() const { return log_; }
    void Clear() { log_.clear(); }

  private:
    std::vector<std::string> log_;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::gameplay_testing
