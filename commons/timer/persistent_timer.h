#pragma once

#include <functional>
#include <string>

#include "commons/timer/countdown_timer.h"
#include "commons/timer/serializable_date_time.h"

namespace quellon::Commons::Utility::Timer {

class PersistentTimer;

// Called with the timer id and the whole seconds left, each time that count changes.
using WholeSecondsCallback = std::function<void(const std::string&, float)>;
using SaveCallback = std::function<void(PersistentTimer&)>;

// A real-time countdown that survives the game being away: it is saved with the wall-clock time it
// paused at, and on restore it takes off the time that passed meanwhile.
class PersistentTimer : public CountdownTimer {
  public:
    PersistentTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                    TimerCallback callback, TimerProgressCallback percentCallback,
                    WholeSecondsCallback secondCallback, TimerCallback onFaulplayDetection,
                    eng::CallbackOwner owner);

    // Starting afresh stamps the start time; restoring charges the time since the last save and
    // ends the timer as faulplay when the device clock was set back meanwhile.
    void SetConditions(bool isRestoring);
    void Save();
    void SetWholeSecs(int wholeSecs) { remainingWholeSecs_ = wholeSecs; }
    // Binds fresh callbacks, e.g. after the timer was read back from storage.
    const std::string& Reconnect(TimerCallback callback, TimerProgressCallback percentCallback,
                                 WholeSecondsCallback secondCallback, TimerCallback onFaulplayDetection);
    void SetOnSave(SaveCallback onSave) { onSave_ = std::move(onSave); }

    int RemainingWholeSecs() const { return remainingWholeSecs_; }
    const WholeSecondsCallback& SecondCallback() const { return secondCallback_; }
    eng::DateTime Start() const { return start_.Value(); }

    void ReportWholeSeconds() override;

  private:
    WholeSecondsCallback secondCallback_;
    TimerCallback onFaulplayDetected_;
    SaveCallback onSave_;
    SerializableDateTime start_;
    SerializableDateTime pause_;
    int remainingWholeSecs_;
};

}  // namespace quellon::Commons::Utility::Timer
