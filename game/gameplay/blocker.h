#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/path/path_object.h"
#include "engine/path/vertex_path.h"
#include "game/gameplay/shot_accuracy_settings.h"
#include "game/gameplay/shot_receiver.h"

namespace eng {
class EventLog;
}

namespace quellon {

class Shooter;

// A defender in the pool, standing or walking a looped path, who can be passed to like anyone else:
// when the ball arrives the shot is blocked and the level is lost. A flight or a near miss towards it
// stops it for good and turns it to the thrower; the block animation starts blockAnimDuration before
// the ball arrives.
class Blocker : public eng::Component, public IShotReceiver {
  public:
    enum class AnimationState {
        Idle = 0,   // the upper body plays "Idle"
        Block = 1,  // ... "Block"
        Cheer = 2,  // no animation call
    };

    // The ball has been blocked by this blocker; the level controller fails the level.
    static inline eng::Event<Blocker&> OnShotReceived;
    static void RegisterEvents(eng::EventLog& log);

    // Once per level, by the level. Throws ApplicationError naming the blocker when its receive point
    // or an animator is not set, the legs have no "Movement" layer, or a mobile blocker has no path.
    void Initialize(const quellon::ShotAccuracySettings& settings);
    void ChangeAimDifficultySettings(const quellon::ShotAccuracySettings& settings) {
        shotAccuracySettings = settings;
    }

    // IShotReceiver.
    void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) override;
    void ReceiveShotUnsuccessful(Ball& /*ball*/) override {}
    void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) override;
    void OnNearMissShotStartedTowardsReceiver(float shotDuration) override;
    // Where the receive point will be once turned to the last shooter, so a flight aimed here at the
    // throw ends in the blocker's hands after the turn.
    eng::Vec3 ReceivePos() const override;
    eng::Vec3 Position() const override { return GetTransform().Position(); }
    std::uint8_t ShotPriority() const override { return shotPriority; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override {
        return shotAccuracySettings;
    }

    AnimationState AnimState() const { return animState; }
    float CurrentMoveSpeed() const { return currentMoveSpeed; }
    // Blends walking in from the "Movement" layer's current weight.
    void StartMoving();

    void OnFrame() override;
    void OnDisable() override;

    // Designer-set.
    std::uint8_t shotPriority = 0;
    eng::Ref<eng::Transform> receivePosXform;
    eng::Ref<eng::Animator> topAnimator;     // "Idle" and "Block" states
    eng::Ref<eng::Animator> bottomAnimator;  // its "Movement" layer's weight blends walking in
    bool mobile = false;
    eng::Ref<eng::PathObject> pathObject;
    float movementAnimationTransitionDelay = 0.2f;  // seconds
    float moveSpeed = 0.5f;                         // units a second
    float blockAnimDuration = 0.3f;                 // seconds before the ball arrives
    quellon::ShotAccuracySettings shotAccuracySettings;

  private:
    void SetAnimationState(AnimationState state);
    void BallReceived(Shooter& shooter);
    // Stops for good, turns to the thrower and blocks just before a ball due in shotDuration.
    void ReactToIncomingShot(float shotDuration);
    // Facing lastShooter, level; the current rotation when standing on the shooter's spot.
    eng::Quat RotationTowardsLastShooter() const;
    void Walk(float dt);
    void StepWalkBlend(float dt);
    void StepTurn(float dt);

    AnimationState animState = AnimationState::Idle;
    std::string blockDelayTimer;
    eng::VertexPath path;
    float distanceTravelledOnPath = 0.0f;
    float currentMoveSpeed = 0.0f;
    int movementLayerIndex = -1;
    bool blendingWalkIn = false;
    float elapsedMovementAnimationTransitionDelay = 0.0f;
    bool turning = false;
    eng::Quat turnStart = eng::kIdentity;
    eng::Quat turnTarget = eng::kIdentity;
    float turnDuration = 0.0f;
    float turnElapsed = 0.0f;
    eng::Ref<Shooter> lastShooter;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
