/*
 * Extends the countdown with wall-clock time, so that time between a save and a restore counts
 * too. Save stamps the pause moment, SetConditions subtracts the time since then when restoring,
 * and ReportWholeSeconds announces changes of the whole-second count. Callbacks called from here
 * run only while the owner is alive.
 */
#include "commons/timer/persistent_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/wall_clock.h"

namespace quellon::Commons::Utility::Timer {

PersistentTimer::PersistentTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                                 TimerCallback callback, TimerProgressCallback percentCallback,
                                 WholeSecondsCallback secondCallback, TimerCallback onFaulplayDetection,
                                 eng::CallbackOwner owner)
    : CountdownTimer(std::move(id), duration, scope, obsolete, std::move(callback),
                     std::move(percentCallback), owner),
      secondCallback_(std::move(secondCallback)),
      onFaulplayDetected_(std::move(onFaulplayDetection)),
      remainingWholeSecs_(static_cast<int>(std::ceil(duration))) {}

void PersistentTimer::SetConditions(bool isRestoring) {
    const eng::DateTime now = eng::WallClock::UtcNow();
    if (!isRestoring) {
        start_.SetValue(now);
        return;
    }
    // A pause stamp later than now means the clock reads earlier than it did at the save, so the
    // timer is marked obsolete.
    if (pause_.Value() > now) {
        SetObsolete(true);
        if (onFaulplayDetected_ && OwnerAlive()) onFaulplayDetected_(Id());
    }
    // With 100 seconds left at the save and 30 seconds away, 70 remain.
    SetRemaining(Remaining() - static_cast<float>(now.SecondsSince(pause_.Value())));
    remainingWholeSecs_ = static_cast<int>(std::floor(Remaining()));
}

void PersistentTimer::Save() {
    pause_.SetValue(eng::WallClock::UtcNow());
    if (onSave_ && OwnerAlive()) onSave_(*this);
}

const std::string& PersistentTimer::Reconnect(TimerCallback callback, TimerProgressCallback percentCallback,
                                              WholeSecondsCallback secondCallback,
                                              TimerCallback onFaulplayDetection) {
    SetCallbacks(std::move(callback), std::move(percentCallback));
    secondCallback_ = std::move(secondCallback);
    onFaulplayDetected_ = std::move(onFaulplayDetection);
    return Id();
}

void PersistentTimer::ReportWholeSeconds() {
    if (!secondCallback_) return;
    // An overshoot such as -0.3 floors to -1, which is raised to 0.
    const int wholeSecs = std::max(0, static_cast<int>(std::floor(Remaining())));
    // Silent while the whole second is unchanged; a pass from 5.1 to 2.9 announces only 2.
    if (wholeSecs == remainingWholeSecs_) return;
    remainingWholeSecs_ = wholeSecs;
    if (OwnerAlive()) secondCallback_(Id(), static_cast<float>(wholeSecs));
}

}  // namespace quellon::Commons::Utility::Timer
