#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/catch_clip_data.h"
#include "game/gameplay/dunk_clip.h"
#include "game/gameplay/shot_accuracy_settings.h"
#include "game/gameplay/shot_receiver.h"
#include "game/gameplay/water_slide.h"

namespace eng {
class EventLog;
}

namespace quellon {

class Ball;
class Hoop;

// One of the players around the pool. It catches a pass in slow motion, holds its pose while the
// player aims, throws the ball on and drops into the water. An ordinary shooter has a shot clock; a
// dunker never throws but dunks at the hoop; a slide rider rides his water slide after the catch.
class Shooter : public eng::Component, public IShotReceiver {
  public:
    enum class ShooterType {
        Shooter = 0,
        Dunker = 1,
        SlideRider = 2,
    };
    enum class AnimationState {
        Idle = 0,
        Catch = 1,  // "CatchDunk" for a dunker, "CatchBlend" otherwise
        Throw = 2,
        ThrowStationary = 3,
        Dunk = 4,  // a trigger, not a state to play
        Cheer = 5,
        Fail = 6,
        Free = 7,  // animator off
    };

    // The shooter has taken the ball; initialReceiver marks the level's first possession.
    static inline eng::Event<Shooter&, bool, bool> OnBallReceived;
    // Throw, throw-away or failed dunk.
    static inline eng::Event<Shooter&> OnBallLeftHand;
    // The shot clock ran out, or a slide rider reached the end still holding the ball.
    static inline eng::Event<Shooter&> OnShotTimerExceeded;
    static inline eng::Event<Shooter&, bool> OnDunkStarted;
    // The successful dunk clip has finished: isAmazingDunk, backboardBreak.
    static inline eng::Event<Shooter&, bool, bool> OnDunkSucceeded;
    static inline eng::Event<Shooter&> OnDunkerReceivedBall;
    // The failed dunk clip has finished.
    static inline eng::Event<Shooter&> OnDunkFailed;
    // A pass (not a near miss) is on its way to this shooter.
    static inline eng::Event<Shooter&> OnShotStartedTowardsShooter;
    // HoldBall gave this shooter the ball at level set-up.
    static inline eng::Event<Shooter&> OnBallHeld;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // Once per level, by the level that owns the shooter.
    void Initialize(const quellon::ShotAccuracySettings& levelShotAccuracySettings);
    void HoldBall(Ball& ball);
    // Does nothing for a dunker, without the ball, or before a slide rider's ride has started.
    void ShootBall(IShotReceiver& shotReceiver, bool perfectShot, bool successfulShot);
    // Throws the ball away towards position (no receiver was hit).
    void ShootBall(eng::Vec3 position);
    // Dunkers only.
    void StartDunk(Hoop& hoop, bool isAmazingDunk, bool backboardBreak);
    void FailDunk();
    // The camera has arrived at this shooter (at once for the level's first possession).
    void OnCameraSwitchComplete();
    void OnStartedSlidingOnWaterSlide() { shootingEnabled = true; }
    void OnEndedSlidingOnWaterSlide();
    void ChangeAimDifficultySettings(const quellon::ShotAccuracySettings& settings) {
        shotAccuracySettings = settings;
    }

    // IShotReceiver.
    void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) override;
    void ReceiveShotUnsuccessful(Ball& /*ball*/) override {}
    void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) override;
    void OnNearMissShotStartedTowardsReceiver(float shotDuration) override;
    eng::Vec3 ReceivePos() const override { return receivePos; }
    eng::Vec3 Position() const override;
    std::uint8_t ShotPriority() const override { return shotPriority; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override {
        return shotAccuracySettings;
    }

    Ball* BallInPossession() const { return ballInPossession.Get(); }
    eng::VirtualCamera* VCam() const { return vCam.Get(); }
    eng::Transform* CharacterRootParent() const { return characterRootParent.Get(); }
    eng::Transform* CharacterRoot() const { return characterRoot.Get(); }
    ShooterType _ShooterType() const { return shooterType; }
    AnimationState AnimState() const { return animState; }
    bool CameraSwitchHasCompleted() const { return cameraSwitchHasCompleted; }

    void OnDisable() override;

    // Designer-set.
    bool isFemale = false;  // picks the jump voice
    ShooterType shooterType = ShooterType::Shooter;
    float shotClockDuration = 2.0f;  // real seconds
    float timeScaleAfterReceiving = 0.1f;
    float timeScaleWhileDunking = 0.15f;
    std::uint8_t shotPriority = 0;                 // lower wins
    eng::Ref<eng::Transform> characterRootParent;  // moved by the water slide
    eng::Ref<eng::Transform> characterRoot;        // jump and dunk effects; its forward aims a failed dunk
    eng::Ref<eng::Transform> receivePosXform;      // where passes are aimed
    eng::Ref<eng::Transform> handTransform;        // holds the ball
    eng::Ref<WaterSlide> waterSlide;
    eng::Vec3 ballLocalPosInHand{};
    eng::Ref<eng::VirtualCamera> vCam;
    std::vector<DunkClip> dunkClips;
    std::vector<CatchClipData> catchClips;
    std::shared_ptr<eng::AnimationClip> dunkCatchClip;
    quellon::ShotAccuracySettings shotAccuracySettings;

  private:
    void SetAnimationState(AnimationState state, float skipToSecond = 0.0f);
    const CatchClipData& SelectCatchClip(bool isPerfectPass);
    const DunkClip& SelectDunkClip(bool isSuccessfulDunk, bool isAmazingDunk);
    // Negative or not-a-number weights leave the weighted choice nothing to pick.
    [[noreturn]] void FailWeights(const char* kind) const;
    // The length of the clip the coming catch plays, after writing its blend value.
    float PrepareCatchClip(bool isPerfectShot);
    // Both shot forms once past their own checks; no receiver throws the ball away.
    void Throw(IShotReceiver* shotReceiver, eng::Vec3 targetPos, bool perfectShot, bool successfulShot);
    void ResumeAnimationAndFailTimerAfterReceivedShot();
    void StartShotTimeoutTimer(float duration);
    void EnablePhysics();
    void ParentBallToHand(Ball& ball);

    void OnShotScored(bool isLongRange);
    void OnShotBlocked();
    void OnPlayerFailedLevel();

    eng::Ref<Ball> ballInPossession;
    eng::Vec3 receivePos{};
    eng::Ref<eng::RigidBody> rigidBody;
    eng::Ref<eng::Animator> animator;
    AnimationState animState = AnimationState::Idle;
    bool isShooting = false;
    bool hasFailTimer = false;
    bool cameraSwitchHasCompleted = false;
    bool shootingEnabled = false;
    // Each holds the id of the last timer registered for it; a callback with any other id is stale.
    std::string shotTimeout;
    std::string catchDelayTimer;
    std::string catchTimer;
    std::string dunkAnimTimer;
    std::string dunkFailBallThrowTimer;
    // Reused by every clip selection, so choosing a clip does not allocate.
    std::vector<const CatchClipData*> catchCandidates;
    std::vector<const DunkClip*> dunkCandidates;
    eng::SubscriptionSet levelSubscriptions;
};

}  // namespace quellon
