#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/owner.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/track.h"
#include "engine/tweens/tween_system.h"

namespace eng::tween {

// A weak handle to a running tween of the current engine. Once the tween has ended, been completed or
// killed (or its target freed), every call is harmless and IsActive reads false.
class Handle {
  public:
    Handle() = default;
    explicit Handle(TweenSystem::Id id) : id_(id), valid_(true) {}

    // Waiting on its delay counts as active.
    bool IsActive() const;
    // Jumps to the end values and runs the completion(s); nothing if the target is gone.
    void Complete();
    // Stops where it is; no completion runs.
    void Kill();

    // Setters are meant for right after the tween is made. On a sequence the ease goes to every step.
    Handle& SetEase(Ease ease);
    // Seconds before it starts; start values are read when the delay has passed.
    Handle& SetDelay(float seconds);
    // On real time (unaffected by time scale) instead of game time.
    Handle& SetRealTime(bool on = true);
    // Runs after the end values are set, if `owner` and the target are still alive.
    Handle& OnComplete(std::function<void()> callback, CallbackOwner owner);

    TweenSystem::Id Id() const { return id_; }

  private:
    TweenSystem::Id id_;
    bool valid_ = false;
};

// Steps played one after the other as one tween.
class Sequence {
  public:
    // Takes the tween out of the running; it plays, from its start, after what was appended before,
    // keeping its ease, delay and completion. The sequence's own time basis applies to it.
    Sequence& Append(Handle tween);
    // Starts what was appended as one tween; the sequence is empty again. Nothing appended: an
    // inactive handle.
    Handle Play();

  private:
    std::vector<Segment> segments_;
};

// Starts a tween of `track` bound to `target`'s lifetime, on game time with the default ease. A
// duration that is not a finite positive number completes at the next tween update.
Handle Start(const Object& target, std::unique_ptr<Track> track, float duration, Ease ease = kDefaultEase);

// A value read through `get` when the tween starts, moved to `to` through `set`: floats (fill amounts),
// Vec2 (anchored positions), Vec3, colours, rotations. The calls capture what `target` keeps alive.
template <class V>
Handle To(const Object& target, std::function<V()> get, std::type_identity_t<std::function<void(V)>> set,
          V to, float duration) {
    return Start(target, std::make_unique<ValueTrack<V>>(std::move(get), std::move(set), to), duration);
}

// Every tween with a step on `target`: killed, or completed when asked to.
void KillAll(const Object& target, bool complete = false);

}  // namespace eng::tween
