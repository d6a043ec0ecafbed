/*
 * Walks a blocker along its path until a shot comes, then stops it, turns it to the last shooter
 * and times its block to the ball's arrival. Initialize checks the set-up, subscribes to
 * Shooter::OnBallReceived and starts the walk. OnFrame steps the walk, its blend and the turn,
 * while ReactToIncomingShot switches from walking to turning. ReceivePos and the turn share one
 * target rotation, so the ball is sent to where the receive point will be.
 */
#include "game/gameplay/blocker.h"

#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/events/event_log.h"
#include "engine/math/matrix.h"
#include "engine/object/scene_object.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/shooter.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/level_number.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

constexpr const char* kMovementLayer = "Movement";

}  // namespace

void Blocker::RegisterEvents(eng::EventLog& log) {
    log.Register("Blocker.OnShotReceived", OnShotReceived, "blocker");
}

// The checks come before the subscription, so a blocker that is set up wrongly throws without
// having begun to listen. A blocker that is not mobile keeps its placed position, even if it has a
// path.
void Blocker::Initialize(const quellon::ShotAccuracySettings& settings) {
    const std::string name = "The blocker '" + GetObject().Name() + "'";
    if (!receivePosXform || !topAnimator || !bottomAnimator)
        throw eng::ApplicationError(name + " needs its receivePosXform, topAnimator and bottomAnimator");
    if (mobile && !pathObject) throw eng::ApplicationError(name + " is mobile but has no pathObject");
    movementLayerIndex = bottomAnimator->LayerIndex(kMovementLayer);
    if (movementLayerIndex < 0)
        throw eng::ApplicationError(name + ": its bottomAnimator has no \"Movement\" layer");

    shotAccuracySettings = settings;
    if (pathObject) path = pathObject->Path();
    distanceTravelledOnPath = 0.0f;
    bottomAnimator->SetLayerWeight(movementLayerIndex, 0.0f);
    SetAnimationState(AnimationState::Idle);
    subscriptions.Add(Shooter::OnBallReceived.Subscribe(
        [this](Shooter& shooter, bool, bool) { BallReceived(shooter); }, Weak()));
    if (!mobile) return;
    eng::Transform& transform = GetTransform();
    transform.SetPosition(path.PointAtDistance(0.0f));
    transform.SetRotation(path.RotationAtDistance(0.0f));
    StartMoving();
}

void Blocker::BallReceived(Shooter& shooter) {
    lastShooter = &shooter;
}

// Only Idle and Block start a clip; another state, such as Cheer, is recorded and leaves the top
// animator as it is.
void Blocker::SetAnimationState(AnimationState state) {
    animState = state;
    if (state == AnimationState::Idle) topAnimator->Play("Idle");
    if (state == AnimationState::Block) topAnimator->Play("Block");
}

// Turns the layer's present weight back into elapsed time, so the blend goes on from there without
// a jump: weight 0.4 with a delay of 0.5 s starts at 0.2 s and leaves 0.3 s.
void Blocker::StartMoving() {
    const float weight = bottomAnimator->LayerWeight(movementLayerIndex);
    elapsedMovementAnimationTransitionDelay = weight * movementAnimationTransitionDelay;
    blendingWalkIn = true;
}

// Walk comes before the blend, so a speed set by StepWalkBlend first moves the blocker on the next
// frame.
void Blocker::OnFrame() {
    const float dt = eng::Time::Delta();
    Walk(dt);
    StepWalkBlend(dt);
    StepTurn(dt);
}

void Blocker::Walk(float dt) {
    if (!(currentMoveSpeed > 0.0f)) return;
    distanceTravelledOnPath += currentMoveSpeed * dt;
    eng::Transform& transform = GetTransform();
    transform.SetPosition(path.PointAtDistance(distanceTravelledOnPath));
    transform.SetRotation(path.RotationAtDistance(distanceTravelledOnPath));
}

// Layer weight and speed rise together, so the steps match the ground covered: 0.2 s into 0.5 s
// gives weight 0.4, and a moveSpeed of 3 becomes 1.2.
void Blocker::StepWalkBlend(float dt) {
    if (!blendingWalkIn) return;
    const float duration = movementAnimationTransitionDelay;
    // Tested before the division below, so a delay of zero goes straight to full speed.
    if (elapsedMovementAnimationTransitionDelay >= duration) {
        bottomAnimator->SetLayerWeight(movementLayerIndex, 1.0f);
        currentMoveSpeed = moveSpeed;
        blendingWalkIn = false;
        return;
    }
    const float weight = eng::Clamp01(elapsedMovementAnimationTransitionDelay / duration);
    bottomAnimator->SetLayerWeight(movementLayerIndex, weight);
    currentMoveSpeed = moveSpeed * weight;
    elapsedMovementAnimationTransitionDelay += dt;
}

void Blocker::StepTurn(float dt) {
    if (!turning) return;
    if (turnElapsed < turnDuration) {
        GetTransform().SetRotation(eng::Slerp(turnStart, turnTarget, turnElapsed / turnDuration));
        turnElapsed += dt;
        return;
    }
    // Sets the exact target once the time is up. A duration of zero also ends here, without a
    // division.
    GetTransform().SetRotation(turnTarget);
    turning = false;
}

void Blocker::OnShotStartedTowardsThisReceiver(Ball& /*ball*/, float shotDuration, bool /*isPerfectShot*/) {
    ReactToIncomingShot(shotDuration);
}

// A near miss gets the same turn and block as a direct shot; the flight time is all that counts.
void Blocker::OnNearMissShotStartedTowardsReceiver(float shotDuration) {
    ReactToIncomingShot(shotDuration);
}

void Blocker::ReactToIncomingShot(float shotDuration) {
    // The turn gets whatever the block animation leaves of the flight: a 0.9 s shot with a 0.3 s
    // block turns for 0.6 s, then blocks as the ball comes in. The value is negative when the
    // flight is shorter than the animation.
    const float turnTime = shotDuration - blockAnimDuration;
    blockDelayTimer = TimerUtility::Instance()->RegisterTimer(
        turnTime, CountdownScope::Game,
        [this](const std::string& id) {
            // A later shot stores a new id, so the timer of an earlier one no longer triggers a
            // block.
            if (id == blockDelayTimer) SetAnimationState(AnimationState::Block);
        },
        {}, this);

    // For good: nothing starts the walk again.
    blendingWalkIn = false;
    currentMoveSpeed = 0.0f;
    bottomAnimator->SetLayerWeight(movementLayerIndex, 0.0f);

    // With no shooter known yet there is nothing to face; the block timer above still runs.
    if (!lastShooter) return;
    turnTarget = RotationTowardsLastShooter();
    // No time for a gradual turn, so the blocker faces the shooter at once.
    if (turnTime < 0.0f) {
        GetTransform().SetRotation(turnTarget);
        turning = false;
        return;
    }
    turnStart = GetTransform().Rotation();
    turnDuration = turnTime;
    turnElapsed = 0.0f;
    turning = true;
}

// Height is left out so the blocker stays upright. Straight above or below it the shooter gives no
// direction, and the present rotation is kept.
eng::Quat Blocker::RotationTowardsLastShooter() const {
    const eng::Vec3 towards = eng::Horizontal(lastShooter->Position() - Position());
    if (eng::SqrLength(towards) <= eng::kFloatEpsilon) return GetTransform().Rotation();
    return eng::LookRotation(towards);
}

// Gives the receive point as it will be after the turn, not as it is now. Its offset from the
// blocker is taken through the inverse matrix and applied again with the new rotation: a point one
// unit in front stays one unit in front, but on the shooter's side. The last matrix column holds
// the position.
eng::Vec3 Blocker::ReceivePos() const {
    if (!lastShooter) return receivePosXform->Position();
    const eng::Transform& transform = GetTransform();
    const eng::Mat4 relative = eng::Inverse(transform.LocalToWorld()) * receivePosXform->LocalToWorld();
    const eng::Mat4 turned =
        eng::TRS(transform.Position(), RotationTowardsLastShooter(), transform.LossyScale()) * relative;
    return eng::Vec3(turned[3]);
}

// Runs inside Ball::OnFrame. The event is raised last, so listeners find the ball already handed
// to physics.
void Blocker::ReceiveShot(Ball& ball, bool /*perfectShot*/, bool /*failTimer*/) {
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactMedium);
    ball.EnablePhysics();
    SetAnimationState(AnimationState::Cheer);
    const eng::platform::AnalyticsParameters parameters{
        {AnalyticsParameterKeys::LEVEL_NUMBER, Vantrel::Support::CurrentLevelNumber()}};
    AnalyticsController::LogEvent(AnalyticsEvents::SHOT_BLOCKED, std::nullopt, &parameters);
    GameFxEvents::TriggerBallBlocked(GameFxEvents::BlockerType::HumanTower);
    OnShotReceived.Raise(*this);
}

// The cleared id keeps a pending block timer from starting the animation afterwards.
void Blocker::OnDisable() {
    subscriptions.ReleaseAll();
    blockDelayTimer.clear();
}

}  // namespace quellon
