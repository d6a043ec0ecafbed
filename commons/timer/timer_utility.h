#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "commons/timer/countdown_timer.h"
#include "commons/timer/persistent_timer.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace quellon::Commons::Utility::Timer {

// The one timer service: counts every registered delay down each frame and calls back with the timer
// id when it ends. Callers keep the id and ignore a callback whose id they no longer expect.
class TimerUtility : public eng::Component {
  public:
    // The service in the loaded scenes, or nullptr when there is none. One on its way out (destruction
    // requested for it or an object above it, or its scene unloading) is never handed out.
    static TimerUtility* Instance();

    int ExecutionOrder() const override { return -50; }
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    // Counted in scaled game time. The callbacks run only while owner is there: pass the object they
    // capture (usually `this`), or CallbackOwner::Unowned() when they capture nothing that can go away.
    // The id is one no timer still listed (or about to call back) holds.
    std::string RegisterTimer(float duration, CountdownScope scope, TimerCallback callback,
                              TimerProgressCallback percentCallback, eng::CallbackOwner owner);
    // Lists the object as it is; an object already listed is then listed (and counted) twice.
    std::string RegisterTimer(std::shared_ptr<CountdownTimer> timer);
    // Counted in real time, unaffected by the time scale; otherwise as RegisterTimer.
    std::string RegisterScaleIndependentTimer(float duration, CountdownScope scope, TimerCallback callback,
                                              TimerProgressCallback percentCallback,
                                              eng::CallbackOwner owner);
    // Counted in real time; returns the empty string for a null timer.
    std::string RegisterPersistentTimer(std::shared_ptr<PersistentTimer> timer, bool restore);
    // The first timer with this id in each list is dropped without calling back. One that already ended
    // in the running pass still calls back.
    void CancelTimer(const std::string& id);

    // Level hooks. While paused, Level timers stand still; finishing the level drops them uncalled.
    void SetLevelOn(bool on) { levelOn_ = on; }
    void SetLevelPaused(bool paused) { levelPaused_ = paused; }
    void FinishLevel();
    bool LevelOn() const { return levelOn_; }
    bool LevelPaused() const { return levelPaused_; }

    float ScaledDeltaTime() const { return scaledDeltaTime_; }
    float RealDeltaTime() const { return realDeltaTime_; }
    // Scaled seconds: played while a level is on, since start-up, and since the counter was last set.
    float RunDuration() const { return runDuration_; }
    float SessionDuration() const { return sessionDuration_; }
    float BetweenSaveDuration() const { return betweenSaveDuration_; }
    void SetBetweenSaveDuration(float seconds) { betweenSaveDuration_ = seconds; }

    // Progress callbacks run on frames whose number is a multiple of this, and on the ending pass.
    int tickPeriod = 1;

  private:
    template <class TimerType>
    void Count(std::vector<std::shared_ptr<TimerType>>& timers, float delta);
    void DropLevelTimers();
    std::string FreshId() const;
    bool Holds(const std::string& id) const;

    static eng::Ref<TimerUtility> instance_;
    static std::mutex syncLock_;

    float scaledDeltaTime_ = 0.0f;
    float realDeltaTime_ = 0.0f;
    // Kept in double: a float of the time since start-up loses frame precision within hours.
    double realTime_ = 0.0;
    bool levelPaused_ = false;
    bool levelOn_ = false;
    std::vector<std::shared_ptr<PersistentTimer>> persistentTimers_;
    std::vector<std::shared_ptr<CountdownTimer>> scaledTimers_;
    std::vector<std::shared_ptr<CountdownTimer>> realTimers_;
    std::vector<std::shared_ptr<CountdownTimer>> callbacks_;
    // A level finished from inside a counting walk is dropped once the walk is over.
    bool walking_ = false;
    bool levelDropPending_ = false;
    float runDuration_ = 0.0f;
    float sessionDuration_ = 0.0f;
    float betweenSaveDuration_ = 0.0f;
};

}  // namespace quellon::Commons::Utility::Timer
