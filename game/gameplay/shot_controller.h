#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/events/subscription.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "game/gameplay/shot_receiver.h"
#include "game/gameplay/shot_receiver_and_near_misses.h"

namespace quellon {

class Ball;
class Hoop;
class Shooter;
class Trampoline;

// Turns an aim direction into a target: the allowed receiver nearest the aim line (lower priority
// first), whether the pass is perfect, and the receivers the ball passes close to. One per level,
// made by the level after its receivers are initialised; held by a shared pointer, which its
// subscriptions are bound to.
class ShotController : public std::enable_shared_from_this<ShotController> {
  public:
    // Where the last flight came from, read by the hoop when it scores. A trampoline bounce clears
    // the shooter and sets the trampoline; a shooter's throw does the opposite.
    static inline eng::Ref<Shooter> ShooterThatMadeLastShot;
    static inline eng::Ref<Trampoline> TrampolineThatMadeLastShot;

    // shotReceivers in the level's order: shooters, blockers, trampolines, then the hoop. Each must be
    // a scene component.
    void Initialize(const std::vector<IShotReceiver*>& shotReceivers, Hoop& hoop, float maxShotRange,
                    const eng::AnimationCurve& accuracyDropoffPercentVs10UnitDistance);
    void CleanUp();

    // The player's aim, a unit vector in world space. Ignored unless a shooter other than a dunker
    // holds the ball.
    void OnShootInputReceived(eng::Vec3 direction);

    ShotReceiverAndNearMisses GetReceiverAndNearMisses(eng::Vec3 startingPos, eng::Vec3 direction) const;
    Shooter* ShooterWithPossesion() const;
    Hoop* GetHoop() const { return hoop.Get(); }
    float MaxShotRange() const { return maxShotRange; }

  private:
    struct Entry {
        IShotReceiver* receiver;
        eng::WeakObject object;  // a receiver whose object is gone is passed over
    };

    void ShooterShootBall(Shooter& holder, eng::Vec3 direction);
    void ShootBall(Ball& ball, eng::Vec3 direction);
    void ThrowBallAway(Ball& ball, eng::Vec3 direction,
                       const ShotReceiverAndNearMisses& receiverAndNearMisses);
    // The hoop was passed close by and the rim-out chance came up.
    bool RimsOut(const ShotReceiverAndNearMisses& receiverAndNearMisses) const;

    void OnShooterReceivedBall(Shooter& shooter);
    void OnBallBouncedOffTrampoline(Trampoline& trampoline, Ball& ball, eng::Vec3 bounceOutVector);

    std::vector<Entry> shotReceivers;
    eng::Ref<Shooter> shooterWithPossesion;
    eng::Ref<Hoop> hoop;
    float maxShotRange = 0.0f;
    eng::AnimationCurve accuracyDropoffPercentVs10UnitDistance;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
