#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

// What a routine may wait for. Every wait resumes on a later frame than the one it began in,
// so a wait of 0 seconds resumes on the next frame.
struct NextFrame {};
struct WaitSeconds {  // game time
    float seconds;
};
struct WaitRealSeconds {  // real time
    float seconds;
};
struct WaitUntil {
    std::function<bool()> done;
};

// A timed sequence written as a C++20 coroutine, owned by a component (Component::StartRoutine).
class Routine {
  public:
    enum class WaitKind { None, Frame, GameTime, RealTime, Condition };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::int64_t suspendedFrame = 0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds wait);
        std::suspend_always await_transform(WaitRealSeconds wait);
        std::suspend_always await_transform(WaitUntil wait);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    const promise_type& Promise() const { return handle_.promise(); }
    // Runs to the next wait; an exception thrown by the routine comes out of here.
    void Resume();
    // What the routine waits for is over (never in the frame it began waiting); true for a routine that
    // has not run yet. The condition of a WaitUntil is called here.
    bool WaitIsOver() const;

  private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

}  // namespace eng
