#include "commons/timer/timer_utility.h"

#include <algorithm>

#include "commons/utility/quellon_utility.h"
#include "engine/object/world.h"
#include "engine/time/time.h"

namespace quellon::Commons::Utility::Timer {

namespace {

// Enough for every timer of a busy frame to end at once without growing in play.
constexpr std::size_t kCallbackCapacity = 64;

// Still in memory until the end of the frame, but it will count nothing after it.
bool OnItsWayOut(const TimerUtility& timers) {
    if (timers.IsDestroyRequested() || timers.GetScene().IsUnloading()) return true;
    for (const eng::SceneObject* object = &timers.GetObject(); object != nullptr; object = object->Parent()) {
        if (object->IsDestroyRequested()) return true;
    }
    return false;
}

TimerUtility* Usable(TimerUtility* timers) {
    return timers != nullptr && !OnItsWayOut(*timers) ? timers : nullptr;
}

}  // namespace

eng::Ref<TimerUtility> TimerUtility::instance_;
std::mutex TimerUtility::syncLock_;

TimerUtility* TimerUtility::Instance() {
    if (TimerUtility* cached = Usable(instance_.Get())) return cached;
    std::lock_guard lock(syncLock_);
    if (TimerUtility* cached = Usable(instance_.Get())) return cached;
    TimerUtility* found = nullptr;
    if (eng::World::Exists()) {
        for (TimerUtility* candidate : eng::FindAll<TimerUtility>()) {
            if ((found = Usable(candidate)) != nullptr) break;
        }
    }
    instance_ = found;
    return found;
}

void TimerUtility::OnCreate() {
    // The lists start empty with the object. Emptying them here would drop what components earlier in
    // the same scene registered from their own hooks, which run before this one.
    callbacks_.reserve(kCallbackCapacity);
    realTime_ = eng::Time::RealTimeSinceStartup();
}

void TimerUtility::OnFrame() {
    scaledDeltaTime_ = eng::Time::Delta();
    const double now = eng::Time::RealTimeSinceStartup();
    realDeltaTime_ = static_cast<float>(now - realTime_);
    realTime_ = now;

    if (!scaledTimers_.empty()) Count(scaledTimers_, scaledDeltaTime_);
    if (!realTimers_.empty()) Count(realTimers_, realDeltaTime_);
    if (!persistentTimers_.empty()) Count(persistentTimers_, realDeltaTime_);

    if (levelOn_) runDuration_ += scaledDeltaTime_;
    sessionDuration_ += scaledDeltaTime_;
    betweenSaveDuration_ += scaledDeltaTime_;
}

void TimerUtility::OnDisable() {
    // The owners store their persistent timers from the save callback.
    for (const auto& timer : persistentTimers_)
        timer->Save();
}

std::string TimerUtility::RegisterTimer(float duration, CountdownScope scope, TimerCallback callback,
                                        TimerProgressCallback percentCallback, eng::CallbackOwner owner) {
    scaledTimers_.push_back(std::make_shared<CountdownTimer>(
        FreshId(), duration, scope, false, std::move(callback), std::move(percentCallback), owner));
    return scaledTimers_.back()->Id();
}

std::string TimerUtility::RegisterTimer(std::shared_ptr<CountdownTimer> timer) {
    if (timer == nullptr) return {};
    scaledTimers_.push_back(std::move(timer));
    return scaledTimers_.back()->Id();
}

std::string TimerUtility::RegisterScaleIndependentTimer(float duration, CountdownScope scope,
                                                        TimerCallback callback,
                                                        TimerProgressCallback percentCallback,
                                                        eng::CallbackOwner owner) {
    realTimers_.push_back(std::make_shared<CountdownTimer>(
        FreshId(), duration, scope, false, std::move(callback), std::move(percentCallback), owner));
    return realTimers_.back()->Id();
}

std::string TimerUtility::RegisterPersistentTimer(std::shared_ptr<PersistentTimer> timer, bool restore) {
    if (timer == nullptr) return {};
    timer->SetObsolete(false);
    timer->SetConditions(restore);
    persistentTimers_.push_back(std::move(timer));
    return persistentTimers_.back()->Id();
}

// A callback is told from a stale one by its id, and a stale one can only come from a timer still
// listed or about to call back; an id no such timer holds is safe even if the source gave it out before.
std::string TimerUtility::FreshId() const {
    while (true) {
        std::string id = QuellonUtility::GenerateId();
        if (!Holds(id)) return id;
    }
}

bool TimerUtility::Holds(const std::string& id) const {
    const auto holds = [&id](const auto& timers) {
        return std::any_of(timers.begin(), timers.end(),
                           [&id](const auto& timer) { return timer->Id() == id; });
    };
    return holds(scaledTimers_) || holds(realTimers_) || holds(persistentTimers_) || holds(callbacks_);
}

void TimerUtility::CancelTimer(const std::string& id) {
    const auto cancelFirst = [&id](auto& timers) {
        const auto found = std::find_if(timers.begin(), timers.end(),
                                        [&id](const auto& timer) { return timer->Id() == id; });
        if (found != timers.end()) (*found)->SetObsolete(true);
    };
    cancelFirst(scaledTimers_);
    cancelFirst(realTimers_);
    cancelFirst(persistentTimers_);
}

void TimerUtility::FinishLevel() {
    levelOn_ = false;
    if (walking_) {
        levelDropPending_ = true;
        return;
    }
    DropLevelTimers();
}

void TimerUtility::DropLevelTimers() {
    const auto inLevel = [](const std::shared_ptr<CountdownTimer>& timer) {
        return timer->Scope() == CountdownScope::Level;
    };
    std::erase_if(scaledTimers_, inLevel);
    std::erase_if(realTimers_, inLevel);
}

template <class TimerType>
void TimerUtility::Count(std::vector<std::shared_ptr<TimerType>>& timers, float delta) {
    const bool tick = eng::Time::FrameCount() % std::max(1, tickPeriod) == 0;
    eng::World& world = eng::World::Current();

    // Backwards, so timers ending together call back newest first. A callback may register more
    // timers; they land past the walk and count from the next frame.
    walking_ = true;
    for (std::size_t i = timers.size(); i-- > 0;) {
        CountdownTimer& timer = *timers[i];
        if (levelPaused_ && timer.Scope() == CountdownScope::Level) continue;
        timer.SetRemaining(timer.Remaining() - delta);
        // Each callback is contained on its own: one that throws must not silence the other timers.
        if (timer.PercentCallback() && (timer.Remaining() <= 0.0f || tick) && timer.OwnerAlive()) {
            world.Guard(*this, "timer progress callback",
                        [&] { timer.PercentCallback()(timer.Id(), timer.Progress()); });
        }
        world.Guard(*this, "timer whole-seconds callback", [&] { timer.ReportWholeSeconds(); });
        if (timer.Remaining() <= 0.0f && !timer.Obsolete()) {
            timer.SetObsolete(true);
            callbacks_.push_back(timers[i]);
        }
    }
    walking_ = false;
    if (levelDropPending_) {
        levelDropPending_ = false;
        DropLevelTimers();
    }

    std::erase_if(timers, [](const std::shared_ptr<TimerType>& timer) { return timer->Obsolete(); });

    // The list is clean before any end callback runs, so callbacks may register and cancel freely.
    for (const auto& ended : callbacks_) {
        if (ended->Callback() && ended->OwnerAlive()) {
            world.Guard(*this, "timer callback", [&] { ended->Callback()(ended->Id()); });
        }
    }
    callbacks_.clear();
}

}  // namespace quellon::Commons::Utility::Timer
