#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/owner.h"
#include "engine/object/world.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/track.h"

namespace eng::tween {

// One step of a tween: a simple tween has one, a sequence one per appended tween.
struct Segment {
    std::unique_ptr<Track> track;
    // The step stops silently once this is freed, and nothing of it runs any more.
    WeakObject target;
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    float duration = 0.0f;
    std::function<void()> onComplete;
    CallbackOwner completionOwner = CallbackOwner::Unowned();
};

// The running tweens, owned by the engine and advanced once a frame after the routines. Slots are
// reused (a handle carries the slot's generation), so a steady frame allocates nothing.
class TweenSystem {
  public:
    // Faults escaping a tween's setters or completions are reported through the world.
    explicit TweenSystem(World& world) : world_(world) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
    };

    Id Add(std::vector<Segment> segments);
    // False once the tween has ended, been completed or killed, or its target was freed.
    bool IsActive(Id id) const;
    std::size_t ActiveCount() const { return activeCount_; }

    void SetEase(Id id, Ease ease);
    void SetDelay(Id id, float seconds);
    void SetRealTime(Id id, bool on);
    void SetOnComplete(Id id, std::function<void()> callback, CallbackOwner owner);

    // Jumps to the end: every step not yet finished takes its end value, then the completions run.
    void Complete(Id id);
    // Stops where it is; no completion runs.
    void Kill(Id id);
    // Every tween with a step on this target; completes them instead when asked to.
    void KillAll(const WeakObject& target, bool complete);
    // Takes a tween's steps out of the running (for a sequence); its handle goes inactive. Its delay
    // goes to its first step, its completion to its last.
    std::vector<Segment> Take(Id id);

    // Frame step 6, on the frame's game or real delta. Tweens made during a frame start counting
    // from the next one.
    void Advance();

  private:
    struct Tween {
        std::uint32_t generation = 0;
        bool live = false;
        bool realTime = false;
        // Before the first step's own delay.
        float delayLeft = 0.0f;
        // The frame it was made in; it sits that frame out, whose time passed before it existed.
        std::int64_t bornFrame = 0;
        std::vector<Segment> segments;
        std::size_t current = 0;
        bool begun = false;
        // Time into the current step, its delay included.
        float elapsed = 0.0f;
        // After the last step's own completion.
        std::function<void()> onComplete;
        CallbackOwner completionOwner = CallbackOwner::Unowned();
    };

    Tween* Find(Id id);
    const Tween* Find(Id id) const;
    bool TargetAlive(const Tween& tween) const;
    // Runs the current step to its end and its completion; false if the tween ended meanwhile.
    bool FinishStep(std::uint32_t slot, std::uint32_t generation);
    void FinishTween(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void Step(std::uint32_t slot, float delta);

    World& world_;
    std::vector<Tween> tweens_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t activeCount_ = 0;
};

}  // namespace eng::tween
