/*
 * Keeps a coroutine's wait in its promise and tells when that wait has ended. A co_await picks the
 * await_transform overload for its wait type, which stores the kind, the frame and a deadline or
 * condition, then suspends. WaitIsOver reads those fields back and Resume continues the coroutine;
 * Resume does not test the wait itself, so the caller has to ask first.
 */
#include "engine/routines/routine.h"

#include "engine/time/time.h"

namespace eng {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    suspendedFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    kind = WaitKind::GameTime;
    // The deadline is absolute: 0.5 seconds asked for at game time 10 ends at 10.5.
    until = Time::GameTime() + wait.seconds;
    suspendedFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds wait) {
    kind = WaitKind::RealTime;
    until = Time::RealTimeSinceStartup() + wait.seconds;
    suspendedFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
    kind = WaitKind::Condition;
    condition = std::move(wait.done);
    suspendedFrame = Time::FrameCount();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Emptying the other handle leaves one owner, so the coroutine frame is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Resume() {
    if (Done()) return;
    handle_.promise().kind = WaitKind::None;
    handle_.resume();
    // The stored exception is taken out as it is rethrown. The routine then rests at its final
    // suspend, so Done is true and another Resume does nothing.
    if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
}

bool Routine::WaitIsOver() const {
    // Needs a Valid routine, since Promise reads through the handle unchecked.
    const auto& promise = Promise();
    if (Time::FrameCount() <= promise.suspendedFrame) return false;
    switch (promise.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::GameTime:
            return Time::GameTime() >= promise.until;
        case WaitKind::RealTime:
            return Time::RealTimeSinceStartup() >= promise.until;
        case WaitKind::Condition:
            // An empty function counts as met, because calling one would throw.
            return !promise.condition || promise.condition();
    }
    return true;
}

}  // namespace eng
