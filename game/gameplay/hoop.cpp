/*
 * Turns the end of a flight at the hoop into haptics, effects, currency and mission updates and
 * one of two static events. A delivered ball scores at once or when the rim clip's timer runs out,
 * while a rim-out and a near miss both wait for a timer before OnShotFailed. The start position
 * stored when a shot leaves decides long range when it arrives, so
 * OnShotStartedTowardsThisReceiver has to run before ReceiveShot. Shots and dunks meet in
 * TriggerShotScored.
 */
#include "game/gameplay/hoop.h"

#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/chance_draw.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/shooter.h"
#include "game/gameplay/shot_controller.h"
#include "game/init/game_systems.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

void Hoop::RegisterEvents(eng::EventLog& log) {
    log.Register("Hoop.OnShotScored", OnShotScored, "isLongRange");
    log.Register("Hoop.OnShotFailed", OnShotFailed);
}

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using Vantrel::Init::GameSystems;

constexpr int kRimHapticPulses = 5;     // the ball starts rolling round the rim
constexpr int kScoreHapticPulses = 30;  // the ball drops through
constexpr float kBackboardExplosionForce = 750.0f;
constexpr float kBackboardExplosionRadius = 1.0f;

void ImpactHeavy(int times) {
    for (int i = 0; i < times; ++i)
        SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactHeavy);
}

}  // namespace

void Hoop::Initialize(const quellon::ShotAccuracySettings& levelShotAccuracySettings) {
    // Checked up front because ReceivePos() and BreakBackboard() use these without a test of their
    // own.
    if (!receivePos || !backboardRoot) {
        throw eng::ApplicationError("The hoop '" + GetObject().Name() +
                                    "' needs both its receivePos and its backboardRoot");
    }
    shotAccuracySettings = levelShotAccuracySettings;
    // Gathered once; BreakBackboard finds no pieces to throw until this has run.
    backboardPieceRbs = backboardRoot->GetObject().GetComponentsInChildren<eng::RigidBody>();
}

void Hoop::OnShotStartedTowardsThisReceiver(Ball& ball, float /*shotDuration*/, bool /*isPerfectShot*/) {
    GameFxEvents::TriggerPersonShoot();
    successfulShotStartPos = ball.GetTransform().Position();
}

void Hoop::ReceiveShot(Ball& ball, bool /*perfectShot*/, bool /*failTimer*/) {
    const eng::Vec3 ballPos = ball.GetTransform().Position();
    // Compares squares to save a root. With the default 25 the limit is 625, and a shot from
    // exactly 25 units counts as long range.
    const bool isLongRange =
        eng::SqrLength(ballPos - successfulShotStartPos) >= longRangeShotDistance * longRangeShotDistance;
    GameFxEvents::TriggerBallEnteredHoop(ballPos);

    // The shooter and trampoline are read now and captured as plain flags, so a score delayed by
    // the rim clip is credited to this shot whatever the statics hold by then.
    Shooter* lastShooter = ShotController::ShooterThatMadeLastShot.Get();
    const bool bySlideRider =
        lastShooter != nullptr && lastShooter->_ShooterType() == Shooter::ShooterType::SlideRider;
    const bool byTrampoline = static_cast<bool>(ShotController::TrampolineThatMadeLastShot);

    // At the default 0.6 a draw of 0.59 plays the rim clip and a draw of 0.6 scores at once.
    if (DrawChance() < ballSuccessAnimChance) {
        ImpactHeavy(kRimHapticPulses);
        const float duration = ball.SetAnimationState(Ball::AnimationState::Success);
        // The callback runs after this call has returned, so it holds a Ref and asks for the ball
        // again rather than keeping the parameter.
        const eng::Ref<Ball> spinning = &ball;
        ballSpinTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
            duration, CountdownScope::Game,
            [this, spinning, ballPos, isLongRange, bySlideRider, byTrampoline](const std::string& id) {
                // A newer spin overwrites the id and OnDisable empties it; a callback from before
                // either stops here without scoring.
                if (id != ballSpinTimer) return;
                ImpactHeavy(kScoreHapticPulses);
                // Just the physics step needs the ball. The score counts even if it is gone.
                if (Ball* spun = spinning.Get()) spun->EnablePhysics();
                GameFxEvents::TriggerBallExitedHoop(ballPos, true);
                TriggerShotScored(isLongRange, bySlideRider, byTrampoline);
            },
            {}, this);
        // Falling through would score the same shot twice, once now and once when the clip ends.
        return;
    }
    ImpactHeavy(kScoreHapticPulses);
    ball.EnablePhysics();
    GameFxEvents::TriggerBallExitedHoop(ballPos, true);
    GameFxEvents::TriggerBallHitNet(ballPos);
    TriggerShotScored(isLongRange, bySlideRider, byTrampoline);
}

void Hoop::TriggerShotScored(bool isLongRange, bool isScoredBySlideRider, bool isScoredByTrampoline) {
    GameSystems::CurrencyTrackerSystem()->ShotScored(isLongRange);
    // The missions take the trampoline flag before the slide flag.
    GameSystems::MissionSystem()->HandleShotScored(isLongRange, isScoredByTrampoline, isScoredBySlideRider);
    // Raised last: LevelController answers by asking the mission system for its status, which must
    // have heard of this score by then.
    OnShotScored.Raise(isLongRange);
}

void Hoop::ReceiveShotUnsuccessful(Ball& ball) {
    ImpactHeavy(1);
    GameFxEvents::TriggerBallEnteredHoop(ball.GetTransform().Position());
    // The clip's own length sets how long the loss is held back.
    const float duration = ball.SetAnimationState(Ball::AnimationState::Fail);
    const eng::Ref<Ball> spinning = &ball;
    ballSpinTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        duration, CountdownScope::Game,
        [this, spinning](const std::string& id) {
            if (id != ballSpinTimer) return;
            Ball* spun = spinning.Get();
            if (spun != nullptr) {
                spun->EnablePhysics();
                GameFxEvents::TriggerBallExitedHoop(spun->GetTransform().Position(), false);
            }
            // Outside the null test, so the level is still lost when the ball has gone. A rim-out
            // passes 1 here and a near miss passes 0.
            GameFxEvents::TriggerShotFailed(1);
            OnShotFailed.Raise();
        },
        {}, this);
}

void Hoop::OnNearMissShotStartedTowardsReceiver(float shotDuration) {
    GameFxEvents::TriggerPersonShoot();
    // Kept apart from ballSpinTimer, so registering one does not make the other's callback stale.
    shotMissTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        shotDuration, CountdownScope::Game,
        [this](const std::string& id) {
            if (id != shotMissTimer) return;
            GameFxEvents::TriggerShotFailed(0);
            OnShotFailed.Raise();
        },
        {}, this);
}

void Hoop::Dunk(Ball& ball, bool breakBackboard) {
    ImpactHeavy(kScoreHapticPulses);
    ball.OnDunk(*this);
    if (breakBackboard) BreakBackboard();
    GameFxEvents::TriggerBallExitedHoop(ball.GetTransform().Position(), true);
    GameSystems::MissionSystem()->HandleScoredWithDunk();
    // Comes after the mission system has heard of the dunk, because the event it raises can end
    // the level. A dunk counts as neither long range, slide nor trampoline.
    TriggerShotScored(false, false, false);
}

void Hoop::BreakBackboard() {
    const eng::Vec3 centre = backboardRoot->Position();
    GameFxEvents::TriggerHoopBreak(centre);
    for (eng::RigidBody* piece : backboardPieceRbs) {
        // Forces do not move a kinematic body, so each piece is released before it is pushed.
        piece->SetKinematic(false);
        piece->AddExplosionForce(kBackboardExplosionForce, centre, kBackboardExplosionRadius);
    }
}

void Hoop::OnDisable() {
    // Clearing the ids turns away callbacks still pending, which could otherwise score or fail
    // after the hoop is disabled.
    ballSpinTimer.clear();
    shotMissTimer.clear();
}

}  // namespace quellon
