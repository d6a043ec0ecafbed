/*
 * Connects the handles and sequences that game code holds to the TweenSystem of the current
 * engine, which runs the tweens. Start wraps a track in a single segment and adds it; the handle
 * it returns carries just an id, looked up again on each call. Sequence takes segments back out of
 * the system with Append, gathers them, and adds them as one tween in Play.
 */
#include "engine/tweens/tween.h"

#include <cmath>
#include <utility>

#include "engine/core/errors.h"
#include "engine/engine.h"

namespace eng::tween {

namespace {

// Null without an engine, which is how handle calls and KillAll become no-ops then.
TweenSystem* System() {
    return Engine::Exists() ? &Engine::Current().Tweens() : nullptr;
}

}  // namespace

bool Handle::IsActive() const {
    TweenSystem* system = System();
    return valid_ && system != nullptr && system->IsActive(id_);
}

void Handle::Complete() {
    if (TweenSystem* system = System(); valid_ && system != nullptr) system->Complete(id_);
}

void Handle::Kill() {
    if (TweenSystem* system = System(); valid_ && system != nullptr) system->Kill(id_);
}

Handle& Handle::SetEase(Ease ease) {
    if (TweenSystem* system = System(); valid_ && system != nullptr) system->SetEase(id_, ease);
    return *this;
}

Handle& Handle::SetDelay(float seconds) {
    if (TweenSystem* system = System(); valid_ && system != nullptr) system->SetDelay(id_, seconds);
    return *this;
}

Handle& Handle::SetRealTime(bool on) {
    if (TweenSystem* system = System(); valid_ && system != nullptr) system->SetRealTime(id_, on);
    return *this;
}

Handle& Handle::OnComplete(std::function<void()> callback, CallbackOwner owner) {
    if (TweenSystem* system = System(); valid_ && system != nullptr)
        system->SetOnComplete(id_, std::move(callback), std::move(owner));
    return *this;
}

Sequence& Sequence::Append(Handle tween) {
    // This check also proves that the engine exists, so System() can be used below without a null
    // test.
    if (!tween.IsActive()) throw InvalidOperationError("Only a running tween can be appended to a sequence");
    // A tween that was itself a sequence may bring several segments, which keep their order.
    for (Segment& segment : System()->Take(tween.Id()))
        segments_.push_back(std::move(segment));
    return *this;
}

Handle Sequence::Play() {
    if (segments_.empty()) return {};
    std::vector<Segment> segments = std::move(segments_);
    // A moved-from vector has no guaranteed contents; clearing it makes the sequence reusable.
    segments_.clear();
    return Handle(Engine::Current().Tweens().Add(std::move(segments)));
}

// Needs an existing engine, unlike the calls on a handle.
Handle Start(const Object& target, std::unique_ptr<Track> track, float duration, Ease ease) {
    std::vector<Segment> segments(1);
    Segment& segment = segments.front();
    segment.track = std::move(track);
    segment.target = target.Weak();
    segment.ease = ease;
    // NaN fails the comparison and infinity the finite test, so both become 0, as negative
    // durations do.
    segment.duration = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
    return Handle(Engine::Current().Tweens().Add(std::move(segments)));
}

void KillAll(const Object& target, bool complete) {
    if (TweenSystem* system = System()) system->KillAll(target.Weak(), complete);
}

}  // namespace eng::tween
