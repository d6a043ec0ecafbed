/*
 * Runs tweens as lists of segments kept in reusable slots: Add fills a slot, Advance steps the
 * live ones each frame, and Step walks the segments until FinishTween or Free ends the tween. A
 * handle pairs a slot with its generation, which Free raises, so an old handle finds nothing.
 * Completions are game code that may add, kill or complete tweens in mid-step, so callbacks are
 * moved out before they run and slots are looked up again by index afterwards.
 */
#include "engine/tweens/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time/time.h"

namespace eng::tween {

// Sets every field but the generation anew, since a reused slot may still hold its last tween's
// values. Growing tweens_ moves its elements, so no reference or pointer from Find may be kept
// across this call.
TweenSystem::Id TweenSystem::Add(std::vector<Segment> segments) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& tween = tweens_[slot];
    tween.live = true;
    tween.realTime = false;
    tween.delayLeft = 0.0f;
    tween.bornFrame = Time::FrameCount();
    tween.segments = std::move(segments);
    tween.current = 0;
    tween.begun = false;
    tween.elapsed = 0.0f;
    tween.onComplete = nullptr;
    tween.completionOwner = CallbackOwner::Unowned();
    ++activeCount_;
    return {slot, tween.generation};
}

TweenSystem::Tween* TweenSystem::Find(Id id) {
    if (id.slot >= tweens_.size()) return nullptr;
    Tween& tween = tweens_[id.slot];
    return tween.live && tween.generation == id.generation ? &tween : nullptr;
}

const TweenSystem::Tween* TweenSystem::Find(Id id) const {
    return const_cast<TweenSystem*>(this)->Find(id);
}

bool TweenSystem::IsActive(Id id) const {
    // One whose target was freed has stopped, even before the next update drops it.
    const Tween* tween = Find(id);
    return tween != nullptr && TargetAlive(*tween);
}

void TweenSystem::SetEase(Id id, Ease ease) {
    if (Tween* tween = Find(id))
        for (Segment& segment : tween->segments)
            segment.ease = ease;
}

// Replaces the remaining delay rather than adding to it. Step counts it down before anything else,
// so on a tween already running it holds it where it is.
void TweenSystem::SetDelay(Id id, float seconds) {
    // Not finite or negative (a designer's value) is no delay.
    if (Tween* tween = Find(id)) tween->delayLeft = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
}

void TweenSystem::SetRealTime(Id id, bool on) {
    if (Tween* tween = Find(id)) tween->realTime = on;
}

void TweenSystem::SetOnComplete(Id id, std::function<void()> callback, CallbackOwner owner) {
    if (Tween* tween = Find(id)) {
        tween->onComplete = std::move(callback);
        tween->completionOwner = std::move(owner);
    }
}

// Only the current step's target counts; a later one is looked at when its turn comes. Also false
// past the last step, so a tween reads as inactive while its last step's completion runs.
bool TweenSystem::TargetAlive(const Tween& tween) const {
    return tween.current < tween.segments.size() && tween.segments[tween.current].target.Alive();
}

// The slot must be live: freeing it twice would list it twice in freeSlots_, and two tweens would
// then share it.
void TweenSystem::Free(std::uint32_t slot) {
    Tween& tween = tweens_[slot];
    tween.live = false;
    ++tween.generation;
    // Captures go now; the vector keeps its storage for the slot's next tween.
    tween.segments.clear();
    tween.onComplete = nullptr;
    tween.completionOwner = CallbackOwner::Unowned();
    freeSlots_.push_back(slot);
    --activeCount_;
}

bool TweenSystem::FinishStep(std::uint32_t slot, std::uint32_t generation) {
    Tween& tween = tweens_[slot];
    Segment& segment = tween.segments[tween.current];
    // Complete can get here before the step's delay is over, so Begin must still run before the
    // end value is applied.
    if (!tween.begun) segment.track->Begin();
    segment.track->Apply(1.0f);
    tween.begun = false;
    // Moved on before the callback runs, so a Complete made inside it goes on from the next step
    // instead of repeating this one.
    ++tween.current;
    std::function<void()> callback = std::move(segment.onComplete);
    const CallbackOwner owner = segment.completionOwner;
    if (callback && owner.Alive()) callback();
    // The completion may have killed or completed this tween; the slot may hold another by now.
    return tweens_[slot].live && tweens_[slot].generation == generation;
}

// Frees the slot first, so the completion sees the tween as ended and a tween it adds may take the
// same slot. The callback and its owner are taken out beforehand, because Free clears them.
void TweenSystem::FinishTween(std::uint32_t slot) {
    Tween& tween = tweens_[slot];
    std::function<void()> callback = std::move(tween.onComplete);
    const CallbackOwner owner = tween.completionOwner;
    Free(slot);
    if (callback && owner.Alive()) callback();
}

void TweenSystem::Complete(Id id) {
    Tween* tween = Find(id);
    if (tween == nullptr) return;
    while (tween->current < tween->segments.size()) {
        if (!TargetAlive(*tween)) {
            Free(id.slot);
            return;
        }
        if (!FinishStep(id.slot, id.generation)) return;
        tween = &tweens_[id.slot];
    }
    FinishTween(id.slot);
}

void TweenSystem::Kill(Id id) {
    if (Find(id) != nullptr) Free(id.slot);
}

void TweenSystem::KillAll(const WeakObject& target, bool complete) {
    // Killing runs no game code, so it can go as it finds them. Completions are listed first: one that
    // starts a new tween on the target (or calls this again) must not be caught in this call.
    std::vector<Id> toComplete;
    for (std::uint32_t slot = 0; slot < tweens_.size(); ++slot) {
        const Tween& tween = tweens_[slot];
        if (!tween.live || std::none_of(tween.segments.begin(), tween.segments.end(),
                                        [&](const Segment& segment) { return segment.target == target; }))
            continue;
        if (complete) {
            toComplete.push_back({slot, tween.generation});
        } else {
            Free(slot);
        }
    }
    // Complete checks each id again, so a tween that an earlier completion ended is passed over.
    for (const Id id : toComplete)
        Complete(id);
}

// Returns all the steps, finished ones too; progress and the real-time setting are lost. A
// remaining delay of 0.5 before a first step with its own 0.2 makes that step's delay 0.7.
std::vector<Segment> TweenSystem::Take(Id id) {
    Tween* tween = Find(id);
    if (tween == nullptr) return {};
    std::vector<Segment> segments = std::move(tween->segments);
    if (!segments.empty()) {
        segments.front().delay += tween->delayLeft;
        if (tween->onComplete) {
            Segment& last = segments.back();
            if (!last.onComplete) {
                last.onComplete = std::move(tween->onComplete);
                last.completionOwner = tween->completionOwner;
            } else {
                // A sequence appended to another: its last step's completion, then its own.
                last.onComplete = [first = std::move(last.onComplete), firstOwner = last.completionOwner,
                                   second = std::move(tween->onComplete),
                                   secondOwner = tween->completionOwner] {
                    if (firstOwner.Alive()) first();
                    if (secondOwner.Alive()) second();
                };
                last.completionOwner = CallbackOwner::Unowned();
            }
        }
    }
    Free(id.slot);
    return segments;
}

void TweenSystem::Step(std::uint32_t slot, float delta) {
    const std::uint32_t generation = tweens_[slot].generation;
    if (!TargetAlive(tweens_[slot])) {
        Free(slot);
        return;
    }
    Tween& start = tweens_[slot];
    if (start.delayLeft > 0.0f) {
        start.delayLeft -= delta;
        if (start.delayLeft > 0.0f) return;
        // With 0.3 left and a delta of 0.5, delayLeft becomes -0.2 and the tween gets 0.2 of this
        // frame.
        delta = -start.delayLeft;
        start.delayLeft = 0.0f;
    }
    start.elapsed += delta;
    for (;;) {
        Tween& tween = tweens_[slot];
        if (!TargetAlive(tween)) {
            Free(slot);
            return;
        }
        Segment& segment = tween.segments[tween.current];
        if (tween.elapsed < segment.delay) return;
        if (!tween.begun) {
            segment.track->Begin();
            tween.begun = true;
        }
        // With elapsed 0.9, a delay of 0.2 and a duration of 0.5, into is 0.7 and 0.2 carries
        // over. A zero duration fails the test below and finishes at once, so nothing is divided
        // by zero.
        const float into = tween.elapsed - segment.delay;
        if (into < segment.duration) {
            segment.track->Apply(Evaluate(segment.ease, into / segment.duration));
            return;
        }
        // What is left over carries into the next step.
        const float carry = into - segment.duration;
        if (!FinishStep(slot, generation)) return;
        Tween& after = tweens_[slot];
        after.elapsed = carry;
        if (after.current == after.segments.size()) {
            FinishTween(slot);
            return;
        }
    }
}

void TweenSystem::Advance() {
    const std::int64_t frame = Time::FrameCount();
    const float gameDelta = Time::Delta();
    const float realDelta = Time::RealDelta();
    // By index: completions may add tweens (which wait for the next frame) and grow the storage.
    for (std::uint32_t slot = 0; slot < tweens_.size(); ++slot) {
        const Tween& tween = tweens_[slot];
        if (!tween.live || tween.bornFrame == frame) continue;
        const float delta = tween.realTime ? realDelta : gameDelta;
        const std::uint32_t generation = tween.generation;
        // A tween that throws is stopped, so it does not throw again every frame.
        world_.Contain([] { return "tween"; },
                       [&] {
                           try {
                               Step(slot, delta);
                           } catch (...) {
                               // The slot may already be free, or hold a tween added by the
                               // completion that threw; freeing it then would hit the wrong one.
                               if (tweens_[slot].live && tweens_[slot].generation == generation) Free(slot);
                               throw;
                           }
                       });
    }
}

}  // namespace eng::tween
