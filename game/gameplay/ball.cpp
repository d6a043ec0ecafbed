/*
 * Moves the ball along a timed curve and hands it to its receiver, or gives it up to the physics
 * engine. Initialize must run first, since it finds the components the other methods use. Shoot
 * then stores the flight, OnFrame advances it and reports the arrival, and state decides whether
 * OnFrame moves the ball at all. EnablePhysics is the shared way out of a flight, used for
 * throw-aways, dunks and obstacles.
 */
#include "game/gameplay/ball.h"

#include <cmath>

#include "commons/timer/timer_utility.h"
#include "commons/utility/helper_methods.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/layers.h"
#include "engine/events/event_log.h"
#include "engine/object/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/resource_loader.h"
#include "game/gameplay/shot_receiver.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_events.h"
#include "game/services/level_number.h"

namespace quellon {

namespace {

using Commons::Utility::HelperMethods;
using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

// Compared with a squared length, which saves a square root: 0.1 * 0.1 = 0.01.
constexpr float kArrivalSqrDistance = 0.01f;  // within 0.1 units of the receive point
constexpr float kShotFailedDelay = 1.0f;      // real seconds from a throw-away to the lost level
constexpr float kThrowAwayMinAngle = 25.0f;   // degrees above the aim
constexpr float kThrowAwayMaxAngle = 40.0f;
constexpr float kThrowAwayMinForce = 700.0f;
constexpr float kThrowAwayMaxForce = 2000.0f;

}  // namespace

// A distance of 10 gives 0.25 * e^0.42, about 0.38 s, and 30 gives about 0.88 s. The result is
// never below 0.25 s, so OnFrame can divide by it even when start and end coincide.
float Ball::GetShotDuration(eng::Vec3 start, eng::Vec3 end) {
    return 0.25f * std::exp(0.042f * eng::Distance(start, end));
}

// With fever mode off no controller is made, and the null pointer is what OnFrame tests to skip
// fever. The ball starts kinematic and as a trigger: its position is set from the curve, and
// contacts arrive in OnTriggerEnter instead of pushing it about.
void Ball::Initialize() {
    const FeverController::Settings& fever = settings.feverSettings;
    if (fever.feverModeEnabled) {
        feverSubscriptions.Add(FeverController::OnFeverActivated.Subscribe(
            [this](float) {
                if (feverVFX) feverVFX->SetActive(true);
            },
            Weak()));
        feverSubscriptions.Add(FeverController::OnFeverEnded.Subscribe(
            [this] {
                if (feverVFX) feverVFX->SetActive(false);
            },
            Weak()));
        if (feverVFX) feverVFX->SetActive(false);
        feverController = std::make_unique<FeverController>();
        feverController->Initialize(fever);
    }
    rigidBody = GetObject().GetComponent<eng::RigidBody>();
    ballCollider = GetObject().GetComponentInChildren<eng::Collider>();
    animator = GetObject().GetComponentInChildren<eng::Animator>();
    rigidBody->SetKinematic(true);
    rigidBody->SetUseGravity(false);
    rigidBody->SetInterpolation(eng::Interpolation::None);
    ballCollider->SetTrigger(true);
    numberOfPreviousNormalPasses = 0;
    numberOfPreviousPerfectPasses = 0;
    state = State::Received;
    groundLayer = eng::Layers::IndexOf("Ground");
}

void Ball::Shoot(IShotReceiver* target, eng::Vec3 targetPos, bool perfect, bool successful) {
    eng::Time::SetScale(1.0f);
    rigidBody->SetInterpolation(eng::Interpolation::Interpolate);
    eng::Transform& transform = GetTransform();
    // A throw-away stores no flight: EnablePhysics sets Free, so OnFrame leaves the position to
    // physics. It has to come before AddForce, because a kinematic body does not respond to
    // forces.
    if (target == nullptr) {
        EnablePhysics();
        const float angle = eng::Random::Range(kThrowAwayMinAngle, kThrowAwayMaxAngle);
        const float force = eng::Random::Range(kThrowAwayMinForce, kThrowAwayMaxForce);
        const eng::Vec3 dir = eng::Normalized(targetPos - transform.Position());
        // Turning the aim about this sideways axis tilts it upwards, so the ball leaves 25 to 40
        // degrees above the line to targetPos.
        const eng::Vec3 axis = eng::Cross(dir, eng::kUp);
        const eng::Vec3 launch = eng::Normalized(eng::Rotate(eng::AngleAxis(angle, axis), dir));
        rigidBody->AddForce(launch * force, eng::ForceMode::Force);
        // Runs independently of the time scale. The id is kept so that the callback can tell
        // whether it still counts.
        shotFailedTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
            kShotFailedDelay, CountdownScope::Game, [this](const std::string& id) { OnShotFailedTimer(id); },
            {}, this);
        return;
    }

    shotTarget = target;
    // The raw pointer cannot tell when the receiver is destroyed, so a weak handle to the same
    // object is kept beside it for ShotTarget to ask.
    shotTargetObject = eng::WeakObject(dynamic_cast<const eng::Object*>(target));
    successfulShot = successful;
    perfectShot = perfect;
    transform.LookAt(targetPos);

    shotStartingPos = transform.Position();
    shotTargetPos = targetPos;
    shotStartTime = eng::Time::GameTime();
    shotDuration = GetShotDuration(shotStartingPos, shotTargetPos);

    // The lift grows with the distance: a shot over 20 units raises the inner curve points by 20 *
    // 3 / 20 = 3 units.
    trajectory = BezierCurve(shotStartingPos, shotTargetPos,
                             eng::Distance(shotStartingPos, shotTargetPos) * 3.0f / 20.0f);

    state = State::Airborne;
    // Called last, so the receiver already finds the new trajectory, duration and Airborne state
    // on the ball.
    target->OnShotStartedTowardsThisReceiver(*this, shotDuration, perfectShot);
}

// Ignores a timer whose id is no longer the stored one. The analytics entry is made before the
// event, so nothing a listener does can alter the level number logged.
void Ball::OnShotFailedTimer(const std::string& timerId) {
    if (timerId != shotFailedTimer) return;
    const eng::platform::AnalyticsParameters parameters{
        {AnalyticsParameterKeys::LEVEL_NUMBER, Vantrel::Support::CurrentLevelNumber()}};
    AnalyticsController::LogEvent(AnalyticsEvents::SHOT_FAILED, std::nullopt, &parameters);
    OnShotFailed.Raise();
}

void Ball::OnFrame() {
    // Comes before the state test, so fever runs on in real time while the ball is held or under
    // physics.
    if (feverController != nullptr) feverController->Update(eng::Time::RealDelta());
    if (state != State::Airborne) return;

    eng::Transform& transform = GetTransform();
    // The share of the flight done: 0.2 s into a 0.5 s shot gives t = 0.4. Once t reaches 1 the
    // curve returns the end point itself, so the distance test below is met even if a long frame
    // skips the last stretch.
    const float t = eng::Clamp01(static_cast<float>((eng::Time::GameTime() - shotStartTime) / shotDuration));
    transform.SetPosition(trajectory.GetPositionOnCurve(t));
    if (eng::SqrLength(transform.Position() - shotTargetPos) >= kArrivalSqrDistance) return;

    transform.SetPosition(shotTargetPos);
    // A receiver destroyed during the flight gets no call; the ball still stops at the target
    // point.
    if (IShotReceiver* receiver = ShotTarget()) {
        if (successfulShot) {
            receiver->ReceiveShot(*this, perfectShot, true);
            if (feverController != nullptr) feverController->OnPassReceived(perfectShot);
            // Cleared only after the receiver and the fever controller have both been given the
            // flag.
            perfectShot = false;
        } else {
            receiver->ReceiveShotUnsuccessful(*this);
        }
    }
    // After the receiver's handling, even when it has just handed the ball to physics.
    rigidBody->SetInterpolation(eng::Interpolation::None);
    // Replaces the Free that EnablePhysics sets when a receiver such as Blocker calls it while
    // handling the shot. The body stays under physics all the same, as OnFrame acts only on
    // Airborne.
    state = State::Received;
}

IShotReceiver* Ball::ShotTarget() const {
    return shotTargetObject.Alive() ? shotTarget : nullptr;
}

// Undoes the kinematic and trigger set-up of Initialize. Leaving Airborne also breaks off a flight
// in progress, so its receiver is not called. Contacts are reported to OnCollisionEnter from here
// on.
void Ball::EnablePhysics() {
    SetAnimationState(AnimationState::Free);
    rigidBody->SetKinematic(false);
    rigidBody->SetUseGravity(true);
    ballCollider->SetTrigger(false);
    state = State::Free;
}

void Ball::OnDunk(Hoop& /*hoop*/) {
    eng::Time::SetScale(1.0f);
    rigidBody->SetInterpolation(eng::Interpolation::Interpolate);
    EnablePhysics();
}

// The two counts grow side by side and neither resets the other: perfect, normal, perfect gives 2
// perfect and 1 normal. Initialize sets both back to zero.
void Ball::IncrementConsecutivePassCount(bool perfectPass) {
    if (perfectPass)
        ++numberOfPreviousPerfectPasses;
    else
        ++numberOfPreviousNormalPasses;
}

float Ball::SetAnimationState(AnimationState animationState) {
    switch (animationState) {
        case AnimationState::Free:
            animator->SetEnabled(false);
            return 0.0f;
        case AnimationState::Success:
            return PlayClip(successClipsData, "successClipsData", "SuccessBlend", "Success");
        case AnimationState::Fail:
            return PlayClip(failClipsData, "failClipsData", "FailBlend", "Fail");
    }
    return 0.0f;
}

float Ball::PlayClip(const std::vector<BallClipData>& clips, const char* listName, const char* blendFloat,
                     const char* trigger) {
    const BallClipData* clip =
        HelperMethods::RandomElementByWeight(clips, [](const BallClipData& c) { return c.randomWeight; });
    // No clip could be drawn, either because the list is empty or because its weights are
    // unusable; the message tells which.
    if (clip == nullptr) {
        // The ball is always made from its template, so the fault lies in that file.
        const auto source = eng::Assets::Load<eng::Template>(kResourceName);
        throw eng::DataError(source->SourceFile(), "",
                             std::string(listName) +
                                 (clips.empty() ? " is empty: the ball has no clip to play in the rim"
                                                : ": randomWeight values must be numbers of zero or more"));
    }
    // The Free state switches the animator off, so it must be on again before a clip is triggered.
    // The blend value is set ahead of the trigger, so the clip starts with the chosen spin.
    if (!animator->Enabled()) animator->SetEnabled(true);
    animator->SetFloat(blendFloat, clip->blendTreeValue);
    animator->SetTrigger(trigger);
    return clip->physicsSwitchDelay;
}

void Ball::SetBallSkinFromZoneType(ZoneSystem::ZoneType zoneType) {
    switch (zoneType) {
        case ZoneSystem::ZoneType::City:
        case ZoneSystem::ZoneType::Indoor:
            ChangeBallSkin(BallSkin::Basketball);
            break;
        case ZoneSystem::ZoneType::Forest:
        case ZoneSystem::ZoneType::Beach:
            ChangeBallSkin(BallSkin::BeachBall);
            break;
    }
}

void Ball::ChangeBallSkin(BallSkin skin) {
    ballMeshRenderer->material =
        skin == BallSkin::Basketball ? ResourceLoader::BasketBallMat() : ResourceLoader::BeachBallMat();
}

// Clearing the id makes a throw-away timer that still fires fail the comparison in
// OnShotFailedTimer, so a disabled ball does not lose the level.
void Ball::OnDisable() {
    feverSubscriptions.ReleaseAll();
    shotFailedTimer.clear();
}

// An obstacle ends the flight. The tag is tested first, so a tagged object without the component
// is reported as a set-up error instead of being passed over.
void Ball::OnTriggerEnter(eng::Collider& other) {
    eng::SceneObject& object = other.GetObject();
    if (!object.CompareTag("Obstacle")) return;
    Obstacle* obstacle = object.GetComponent<Obstacle>();
    if (obstacle == nullptr)
        throw eng::ApplicationError("'" + object.Name() + "' is tagged Obstacle but has no quellon.Obstacle");
    obstacle->BlockShot();
    EnablePhysics();
}

// Only contacts with the Ground layer that carry a real impulse raise the effect; the impulse is
// passed on as its strength.
void Ball::OnCollisionEnter(const eng::Collision& collision) {
    const float impulse = eng::Length(collision.impulse);
    if (impulse <= eng::kFloatEpsilon || collision.OtherObject().Layer() != groundLayer) return;
    GameFxEvents::TriggerBallHitGround(GetTransform().Position(), GroundMaterial::Wood, impulse);
}

void Ball::RegisterEvents(eng::EventLog& log) {
    log.Register("Ball.OnShotFailed", OnShotFailed);
}

}  // namespace quellon
