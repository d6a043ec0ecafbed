#pragma once

#include <string>
#include <vector>

#include "engine/events/subscription.h"

namespace testsupport {

// Listens to every LevelEvents event while it lives and logs each raise as "<EventName>(<args>)", e.g.
// "OnLevelResulted(2, True)", so a test can assert the exact sequence of a level's life.
class LevelEventsRecorder {
  public:
    LevelEventsRecorder();
    LevelEventsRecorder(const LevelEventsRecorder&) = delete;
    LevelEventsRecorder& operator=(const LevelEventsRecorder&) = delete;

    const std::vector<std::string>& Log() const { return log_; }
    void Clear() { log_.clear(); }

  private:
    std::vector<std::string> log_;
    // Declared last so the handlers are gone before the log they write to.
    eng::SubscriptionSet subscriptions_;
};

}  // namespace testsupport
