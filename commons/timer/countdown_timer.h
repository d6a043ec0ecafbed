#pragma once

#include <functional>
#include <string>

#include "commons/timer/countdown_scope.h"
#include "engine/object/owner.h"

namespace quellon::Commons::Utility::Timer {

// Called once with the timer id when the timer ends.
using TimerCallback = std::function<void(const std::string&)>;
// Called with the timer id and the progress, from 0 to exactly 1 on the ending pass.
using TimerProgressCallback = std::function<void(const std::string&, float)>;

// One countdown. A reusable object starts idle (obsolete), and its owner re-arms it by clearing
// `obsolete`, restoring `remaining` and registering it again.
class CountdownTimer {
  public:
    // A timer whose owner is gone still counts down and is removed, but calls none of its callbacks.
    // The owner is what the callbacks capture (see TimerUtility::RegisterTimer).
    CountdownTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                   TimerCallback callback, TimerProgressCallback percentCallback, eng::CallbackOwner owner);
    virtual ~CountdownTimer() = default;

    void Reset();

    const std::string& Id() const { return id_; }
    float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    float Remaining() const { return remaining_; }
    void SetRemaining(float remaining) { remaining_ = remaining; }
    CountdownScope Scope() const { return scope_; }
    bool Obsolete() const { return obsolete_; }
    void SetObsolete(bool obsolete) { obsolete_ = obsolete; }
    const TimerCallback& Callback() const { return callback_; }
    const TimerProgressCallback& PercentCallback() const { return percentCallback_; }

    void SetOwner(eng::CallbackOwner owner) { owner_ = owner; }
    bool OwnerAlive() const { return owner_.Alive(); }

    // Elapsed share of the duration, clamped so that an ended timer reports exactly 1.
    float Progress() const;

    // Run by the counting pass after each decrement; only persistent timers announce whole seconds.
    virtual void ReportWholeSeconds() {}

  protected:
    void SetCallbacks(TimerCallback callback, TimerProgressCallback percentCallback);

  private:
    std::string id_;
    TimerCallback callback_;
    TimerProgressCallback percentCallback_;
    float duration_;
    float remaining_;
    CountdownScope scope_;
    bool obsolete_;
    eng::CallbackOwner owner_;
};

}  // namespace quellon::Commons::Utility::Timer
