/*
 * Carries a shooter through a possession: the catch is timed against the incoming ball, the pose
 * freezes in slow motion until both ball and camera have arrived, and then a throw, dunk or slide
 * ends it with a fall. The steps are chained by timers and static events rather than by a
 * per-frame update. Initialize must run first, since it finds the animator and body the rest uses.
 * ballInPossession is the central shared state: most late callbacks test it to learn whether their
 * step still applies. Code that slows time relies on a later step to set the scale back to 1.
 */
#include "game/gameplay/shooter.h"

#include "commons/player/player_entity.h"
#include "commons/timer/timer_utility.h"
#include "commons/utility/helper_methods.h"
#include "engine/animation/animator.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/water_slide.h"
#include "game/init/game_systems.h"
#include "game/services/selective_haptic_trigger.h"
#include "platform/publisher/ab_test_remote_config.h"

namespace quellon {

namespace {

using Commons::Utility::HelperMethods;
using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using Vantrel::Init::GameSystems;

// A clip left out times the catch or dunk as if it took no time.
float LengthOf(const std::shared_ptr<eng::AnimationClip>& clip) {
    return clip != nullptr ? clip->length : 0.0f;
}

}  // namespace

void Shooter::Initialize(const quellon::ShotAccuracySettings& levelShotAccuracySettings) {
    shotAccuracySettings = levelShotAccuracySettings;
    levelSubscriptions.Add(
        Hoop::OnShotScored.Subscribe([this](bool isLongRange) { OnShotScored(isLongRange); }, Weak()));
    levelSubscriptions.Add(Obstacle::OnShotBlocked.Subscribe([this] { OnShotBlocked(); }, Weak()));
    levelSubscriptions.Add(Commons::Player::PlayerEntity::OnPlayerFailedLevel.Subscribe(
        [this] { OnPlayerFailedLevel(); }, Weak()));

    rigidBody = GetObject().GetComponentInChildren<eng::RigidBody>();
    animator = GetObject().GetComponentInChildren<eng::Animator>();
    // Sampled once, so passes keep aiming at the set-up position even after the shooter has slid
    // or fallen away from it.
    receivePos = receivePosXform->Position();
    // A candidate list can hold at most one pointer per clip, so with this capacity the selections
    // need no further allocation while the clip lists keep their size.
    catchCandidates.reserve(catchClips.size());
    dunkCandidates.reserve(dunkClips.size());

    // Must come after the animator lookup, because SetAnimationState uses the animator at once.
    SetAnimationState(AnimationState::Idle, 0.0f);
    shootingEnabled = true;
}

eng::Vec3 Shooter::Position() const {
    return GetTransform().Position();
}

void Shooter::SetAnimationState(AnimationState state, float skipToSecond) {
    // Free switches the animator off, so any other state has to switch it back on before it can
    // play.
    if (state != AnimationState::Free && !animator->Enabled()) animator->SetEnabled(true);
    switch (state) {
        case AnimationState::Idle:
            animator->Play("Idle", 0, skipToSecond);
            break;
        case AnimationState::Catch:
            animator->Play(shooterType == ShooterType::Dunker ? "CatchDunk" : "CatchBlend", 0, skipToSecond);
            break;
        case AnimationState::Throw:
            animator->Play("Throw", 0, skipToSecond);
            break;
        case AnimationState::ThrowStationary:
            animator->Play("ThrowStationary", 0, skipToSecond);
            break;
        case AnimationState::Dunk:
            // A trigger has no start offset, so skipToSecond is ignored here; the pose comes from
            // the DunkBlend value the caller writes beforehand.
            animator->SetTrigger("Dunk");
            break;
        case AnimationState::Cheer:
            animator->Play("Cheer", 0, skipToSecond);
            break;
        case AnimationState::Fail:
            animator->Play("Fail", 0, skipToSecond);
            break;
        case AnimationState::Free:
            animator->SetEnabled(false);
            break;
    }
    // Records the last state requested, not what the animator shows. It stays Catch after the
    // catch clip has ended, which OnShotBlocked depends on.
    animState = state;
}

void Shooter::ParentBallToHand(Ball& ball) {
    eng::Transform& ballTransform = ball.GetTransform();
    ballTransform.SetParent(handTransform.Get(), true);
    // Set after parenting, because the offset is relative to the hand.
    ballTransform.SetLocalPosition(ballLocalPosInHand);
}

// The set-up counterpart of ReceiveShot: it gives possession without slowing time, counting a pass
// or starting the shot clock.
void Shooter::HoldBall(Ball& ball) {
    ballInPossession = &ball;
    ParentBallToHand(ball);
    OnBallHeld.Raise(*this);
}

// Narrows the clips to those whose perfect-pass flag equals the argument, then makes a weighted
// random choice among them. There is no fallback from one kind to the other, so a shooter that is
// not a dunker needs at least one clip of each kind it may be asked for. The returned reference
// points into catchClips.
const CatchClipData& Shooter::SelectCatchClip(bool isPerfectPass) {
    catchCandidates.clear();
    for (const CatchClipData& clip : catchClips) {
        if (clip.isPerfectPassCatch == isPerfectPass) catchCandidates.push_back(&clip);
    }
    if (catchCandidates.empty())
        throw eng::ApplicationError("No valid catch clip for perfect pass = " +
                                    eng::Text::Bool(isPerfectPass));
    const CatchClipData* const* chosen = HelperMethods::RandomElementByWeight(
        catchCandidates, [](const CatchClipData* clip) { return clip->randomWeight; });
    // FailWeights does not return, so the dereference below is not reached with a null choice.
    if (chosen == nullptr) FailWeights("catch");
    return **chosen;
}

const DunkClip& Shooter::SelectDunkClip(bool isSuccessfulDunk, bool isAmazingDunk) {
    dunkCandidates.clear();
    for (const DunkClip& clip : dunkClips) {
        // A successful dunk needs an exact match on the amazing flag: a plain success rejects
        // amazing clips. For a failed dunk that flag plays no part.
        const bool matches = isSuccessfulDunk
                                 ? clip.isSuccessfulDunkClip && clip.isAmazingDunkClip == isAmazingDunk
                                 : clip.isFailedDunkClip;
        if (matches) dunkCandidates.push_back(&clip);
    }
    if (dunkCandidates.empty()) {
        throw eng::ApplicationError(
            "No valid dunk clip for isSuccessfulDunk = " + eng::Text::Bool(isSuccessfulDunk) +
            ", and isAmazingDunk = " + eng::Text::Bool(isAmazingDunk));
    }
    const DunkClip* const* chosen = HelperMethods::RandomElementByWeight(
        dunkCandidates, [](const DunkClip* clip) { return clip->randomWeight; });
    if (chosen == nullptr) FailWeights("dunk");
    return **chosen;
}

void Shooter::FailWeights(const char* kind) const {
    throw eng::ApplicationError(
        "The " + std::string(kind) + " clips of '" + GetObject().Name() +
        "' that fit have randomWeight values that are not all numbers of zero or more");
}

// Called when the pass starts, not when the catch plays, because the caller needs the clip's
// length to work out the delay. The blend value is written in the same step so that the length and
// the later pose belong to the same clip. A dunker has a single catch clip and no blend.
float Shooter::PrepareCatchClip(bool isPerfectShot) {
    if (shooterType == ShooterType::Dunker) return LengthOf(dunkCatchClip);
    const CatchClipData& clip = SelectCatchClip(isPerfectShot);
    animator->SetFloat("CatchBlend", clip.blendTreeValue);
    return LengthOf(clip.clip);
}

void Shooter::OnShotStartedTowardsThisReceiver(Ball& /*ball*/, float shotDuration, bool isPerfectShot) {
    OnShotStartedTowardsShooter.Raise(*this);
    // Makes the catch end as the ball arrives: a 1.2-second flight and a 0.5-second clip wait 0.7
    // seconds. A 0.3-second flight gives -0.2, which the callback turns into a start offset of
    // 0.2.
    const float delay = shotDuration - PrepareCatchClip(isPerfectShot);
    catchDelayTimer = TimerUtility::Instance()->RegisterTimer(
        delay, CountdownScope::Game,
        [this, delay](const std::string& id) {
            if (id != catchDelayTimer) return;
            // A flight shorter than the clip starts it part-way. The start is read as a fraction of the
            // state's length, and -delay (seconds) goes in as it is: the pose only has to look right.
            SetAnimationState(AnimationState::Catch, delay < 0.0f ? -delay : 0.0f);
            GameFxEvents::TriggerPersonJump(characterRoot->Position(), isFemale);
        },
        {}, this);
}

// Uses an ordinary catch clip and raises no OnShotStartedTowardsShooter. A second timer,
// registered when the reach begins, lets the body fall once the clip's length has passed.
void Shooter::OnNearMissShotStartedTowardsReceiver(float shotDuration) {
    const float catchAnimDuration = PrepareCatchClip(false);
    catchDelayTimer = TimerUtility::Instance()->RegisterTimer(
        shotDuration - catchAnimDuration, CountdownScope::Game,
        [this, catchAnimDuration](const std::string& id) {
            if (id != catchDelayTimer) return;
            SetAnimationState(AnimationState::Catch, 0.0f);
            // Reaches in vain, then drops.
            catchTimer = TimerUtility::Instance()->RegisterTimer(
                catchAnimDuration, CountdownScope::Game,
                [this](const std::string& catchId) {
                    if (catchId == catchTimer) EnablePhysics();
                },
                {}, this);
        },
        {}, this);
}

void Shooter::ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) {
    // Read before IncrementConsecutivePassCount below; afterwards the count would already include
    // this catch, and zero could no longer mark the first possession.
    const int previous = ball.NumberOfPreviousNormalPasses() + ball.NumberOfPreviousPerfectPasses();
    if (previous > 0) SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
    if (shooterType != ShooterType::SlideRider) eng::Time::SetScale(timeScaleAfterReceiving);

    hasFailTimer = failTimer;
    animator->SetSpeed(0.0f);  // the catch pose freezes until the camera has arrived

    ballInPossession = &ball;
    ParentBallToHand(ball);
    ball.IncrementConsecutivePassCount(perfectShot);

    const bool initialReceiver = previous == 0;
    // Raised once the ball is in hand and counted, so listeners see the new possession. A listener
    // may complete the camera switch from inside this call.
    OnBallReceived.Raise(*this, perfectShot, initialReceiver);
    GameSystems::CurrencyTrackerSystem()->PassReceived(perfectShot);
    GameSystems::MissionSystem()->HandlePassCompleted(initialReceiver, perfectShot);
    GameFxEvents::TriggerBallReceivedByPerson(ball.GetTransform().Position(), perfectShot,
                                              ball.NumberOfPreviousNormalPasses(),
                                              ball.NumberOfPreviousPerfectPasses());

    if (shooterType == ShooterType::SlideRider) {
        // Blocks throwing until OnStartedSlidingOnWaterSlide allows it again. It is cleared before
        // RideSlide so that a ride start reported during that call is not overwritten.
        shootingEnabled = false;
        animator->SetSpeed(1.0f);
        animator->SetTrigger("ReturnToIdle");
        waterSlide->RideSlide(*this);
        return;
    }
    if (shooterType == ShooterType::Dunker) {
        GameFxEvents::TriggerPersonDunk(characterRoot->Position());
        OnDunkerReceivedBall.Raise(*this);
    }
    // Ball and camera can arrive in either order, and the later one resumes the animation. If the
    // camera came first, OnCameraSwitchComplete found no ball and did nothing, so the work is done
    // here. If a listener above has just completed the switch, this resumes a second time: the
    // clock restarts and the first timer's id goes stale.
    if (cameraSwitchHasCompleted) ResumeAnimationAndFailTimerAfterReceivedShot();
}

void Shooter::OnCameraSwitchComplete() {
    if (shooterType != ShooterType::SlideRider) ResumeAnimationAndFailTimerAfterReceivedShot();
    cameraSwitchHasCompleted = true;
}

void Shooter::ResumeAnimationAndFailTimerAfterReceivedShot() {
    if (!ballInPossession) return;
    animator->SetSpeed(1.0f);
    // Dunkers also get their animation speed back here but no clock, and an ordinary shooter gets
    // one only if the pass asked for it.
    if (shooterType == ShooterType::Shooter && hasFailTimer) StartShotTimeoutTimer(shotClockDuration);
}

void Shooter::StartShotTimeoutTimer(float duration) {
    // Independent of the time scale because the player aims in slow motion: at the default scale
    // of 0.1, a 2-second clock counted in scaled time would last 20 real seconds.
    shotTimeout = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        duration, CountdownScope::Game,
        [this](const std::string& id) {
            // The clock is not cancelled by a throw; it still fires, and the missing ball or a
            // throw in progress makes it do nothing.
            if (id != shotTimeout || !ballInPossession || isShooting) return;
            eng::Time::SetScale(1.0f);
            EnablePhysics();
            OnShotTimerExceeded.Raise(*this);
        },
        {}, this);
}

void Shooter::ShootBall(IShotReceiver& shotReceiver, bool perfectShot, bool successfulShot) {
    if (shooterType == ShooterType::Dunker) return;
    Throw(&shotReceiver, shotReceiver.ReceivePos(), perfectShot, successfulShot);
}

void Shooter::ShootBall(eng::Vec3 position) {
    Throw(nullptr, position, false, false);
}

// Restores normal time, detaches the ball, launches it and then lets the shooter fall. A null
// shotReceiver means there is nobody to catch it, and targetPos alone gives the direction.
void Shooter::Throw(IShotReceiver* shotReceiver, eng::Vec3 targetPos, bool perfectShot, bool successfulShot) {
    if (!shootingEnabled || !ballInPossession) return;
    eng::Time::SetScale(1.0f);
    animator->SetSpeed(1.0f);
    isShooting = true;
    // Keeps the ball reachable for the whole throw, although possession is given up part-way.
    Ball& ball = *ballInPossession;
    if (shooterType == ShooterType::SlideRider) {
        SetAnimationState(AnimationState::ThrowStationary, 0.0f);
        GameFxEvents::TriggerBallExitedSlide(ball.GetTransform().Position());
    }
    // Detached before the launch, so the hand's movement no longer carries the ball along.
    ball.GetTransform().SetParent(nullptr, true);
    ball.Shoot(shotReceiver, targetPos, perfectShot, successfulShot);

    GameFxEvents::TriggerBallLeftHand(ball.GetTransform().Position());
    // Cleared before OnBallLeftHand, so its listeners already find the shooter without a ball.
    ballInPossession = nullptr;
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
    EnablePhysics();
    OnBallLeftHand.Raise(*this);
    isShooting = false;
}

// Hands the body over to the simulation so that gravity pulls the shooter down. Nothing in this
// class makes it kinematic again, so the drop is final; repeated calls change nothing.
void Shooter::EnablePhysics() {
    rigidBody->SetKinematic(false);
    rigidBody->SetUseGravity(true);
}

void Shooter::StartDunk(Hoop& hoop, bool isAmazingDunk, bool backboardBreak) {
    OnDunkStarted.Raise(*this, isAmazingDunk);
    eng::Time::SetScale(timeScaleWhileDunking);
    animator->SetSpeed(1.0f);

    const DunkClip& clip = SelectDunkClip(true, isAmazingDunk);
    animator->SetFloat("DunkBlend", clip.blendTreeValue);
    SetAnimationState(AnimationState::Dunk);
    const float length = LengthOf(clip.clip);
    GameFxEvents::TriggerDunkSucceeded(length);

    // The hoop is kept as a Ref and tested again in the callback, because it may be gone by the
    // time the clip ends.
    const eng::Ref<Hoop> target = &hoop;
    // Counted in scaled time, unlike the shot clock: at the default dunking scale of 0.15, a
    // 0.6-second clip takes 4 real seconds.
    dunkAnimTimer = TimerUtility::Instance()->RegisterTimer(
        length, CountdownScope::Game,
        [this, target, isAmazingDunk, backboardBreak](const std::string& id) {
            if (id != dunkAnimTimer) return;
            OnDunkSucceeded.Raise(*this, isAmazingDunk, backboardBreak);
            GameSystems::CurrencyTrackerSystem()->DunkScored(isAmazingDunk, backboardBreak);
            GameFxEvents::TriggerDunkCompleted();
            eng::Time::SetScale(1.0f);
            if (Ball* ball = ballInPossession.Get()) {
                ball->GetTransform().SetParent(nullptr, true);
                if (target) target->Dunk(*ball, backboardBreak);
            }
            ballInPossession = nullptr;
            EnablePhysics();
            isShooting = false;
        },
        {}, this);
}

// Runs two timers from one clip length: the ball flies off half-way and the shooter drops at the
// end. A 1.2-second clip loses the ball at 0.6 and finishes at 1.2.
void Shooter::FailDunk() {
    eng::Time::SetScale(timeScaleWhileDunking);
    animator->SetSpeed(1.0f);
    const DunkClip& clip = SelectDunkClip(false, false);
    animator->SetFloat("DunkBlend", clip.blendTreeValue);
    SetAnimationState(AnimationState::Dunk);
    const float length = LengthOf(clip.clip);

    dunkFailBallThrowTimer = TimerUtility::Instance()->RegisterTimer(
        length * 0.5f, CountdownScope::Game,
        [this](const std::string& id) {
            if (id != dunkFailBallThrowTimer || !ballInPossession) return;
            Ball& ball = *ballInPossession;
            eng::Transform& ballTransform = ball.GetTransform();
            ballTransform.SetParent(nullptr, true);
            // Aims at a point one unit ahead of the ball along the character's facing, with no
            // receiver.
            ball.Shoot(nullptr, ballTransform.Position() + characterRoot->Forward(), false, false);
            GameFxEvents::TriggerBallLeftHand(ballTransform.Position());
            // Here possession is still set while listeners run, the reverse of the order in Throw.
            OnBallLeftHand.Raise(*this);
            ballInPossession = nullptr;
            isShooting = false;
        },
        {}, this);
    // Shares its id with StartDunk, so only the dunk begun last can finish. It does not check for
    // the ball, which has normally left by now.
    dunkAnimTimer = TimerUtility::Instance()->RegisterTimer(
        length, CountdownScope::Game,
        [this](const std::string& id) {
            if (id != dunkAnimTimer) return;
            eng::Time::SetScale(1.0f);
            EnablePhysics();
            GameFxEvents::TriggerDunkFailed();
            OnDunkFailed.Raise(*this);
        },
        {}, this);
}

void Shooter::OnEndedSlidingOnWaterSlide() {
    EnablePhysics();
    animator->SetSpeed(1.0f);
    // A rider who threw during the ride has no ball and simply falls. One still holding it is
    // treated like an expired shot clock.
    if (!ballInPossession) return;
    eng::Time::SetScale(1.0f);
    GameFxEvents::TriggerBallExitedSlide(ballInPossession->GetTransform().Position());
    OnShotTimerExceeded.Raise(*this);
}

void Shooter::OnShotScored(bool /*isLongRange*/) {
    // Both conditions are needed for the failure pose: with the remote setting off, the shooter
    // cheers even if the mission is incomplete.
    const bool missionIncomplete = !GameSystems::MissionSystem()->MissionStatusAtLevelEnd();
    const bool fail =
        Sorrel::Configs::ABTestRemoteConfig::Current().FailWhenObjectiveNotComplete && missionIncomplete;
    SetAnimationState(fail ? AnimationState::Fail : AnimationState::Cheer);
}

void Shooter::OnShotBlocked() {
    // The event is static and reaches every subscribed shooter, so the state picks out those
    // involved in play; idle ones stay where they stand.
    if (animState == AnimationState::Catch || animState == AnimationState::Throw ||
        animState == AnimationState::Dunk) {
        EnablePhysics();
    }
}

void Shooter::OnPlayerFailedLevel() {
    SetAnimationState(AnimationState::Fail);
}

void Shooter::OnDisable() {
    levelSubscriptions.ReleaseAll();
    // With its id cleared, a timer that still fires no longer matches and its callback returns
    // without touching the shooter.
    shotTimeout.clear();
    catchDelayTimer.clear();
    catchTimer.clear();
    dunkAnimTimer.clear();
    dunkFailBallThrowTimer.clear();
}

void Shooter::RegisterEvents(eng::EventLog& log) {
    // The labels follow the order of the event's arguments, so a change to an event's signature
    // has to be repeated here.
    log.Register("Shooter.OnBallReceived", OnBallReceived, "shooter", "perfectShot", "initialReceiver");
    log.Register("Shooter.OnBallLeftHand", OnBallLeftHand, "shooter");
    log.Register("Shooter.OnShotTimerExceeded", OnShotTimerExceeded, "shooter");
    log.Register("Shooter.OnDunkStarted", OnDunkStarted, "shooter", "isAmazingDunk");
    log.Register("Shooter.OnDunkSucceeded", OnDunkSucceeded, "shooter", "isAmazingDunk", "backboardBreak");
    log.Register("Shooter.OnDunkerReceivedBall", OnDunkerReceivedBall, "shooter");
    log.Register("Shooter.OnDunkFailed", OnDunkFailed, "shooter");
    log.Register("Shooter.OnShotStartedTowardsShooter", OnShotStartedTowardsShooter, "shooter");
    log.Register("Shooter.OnBallHeld", OnBallHeld, "shooter");
}

}  // namespace quellon
