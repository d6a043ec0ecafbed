#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/events/subscription.h"

namespace testsupport {

// Listens to every gameplay effect event while it lives and logs each raise as "<EventName>(<args>)",
// e.g. "OnBallHitGround((1, 2, 3), Wood, 0.5)", so a test can assert the exact sequence of effects.
class GameFxRecorder {
  public:
    GameFxRecorder();
    GameFxRecorder(const GameFxRecorder&) = delete;
    GameFxRecorder& operator=(const GameFxRecorder&) = delete;

    const std::vector<std::string>& Log() const { return log_; }
    void Clear() { log_.clear(); }
    // The logged event names alone, in order.
    std::vector<std::string> Names() const;

  private:
    template <class... A>
    void Listen(eng::Event<A...>& event, const char* name);
    void Note(const char* name, std::initializer_list<std::string> args);

    std::vector<std::string> log_;
    // Declared last so the handlers are gone before the log they write to.
    eng::SubscriptionSet subscriptions_;
};

}  // namespace testsupport
