/*
 * Carries a shooter down a spline by moving his character root each frame. RideSlide claims the
 * slide and tweens him to the top; when that move completes, StartRide stamps the time and OnFrame
 * takes over, placing him by elapsed game time until the fraction reaches 1, where EndRide tweens
 * him off and then frees the slide. shooterRidingSlide covers this whole span, isRiding only the
 * part driven by OnFrame.
 */
#include "game/gameplay/water_slide.h"

#include "engine/core/errors.h"
#include "engine/math/scalar.h"
#include "engine/object/transform.h"
#include "engine/time/time.h"
#include "engine/tweens/transform_tweens.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_fx_events.h"
#include "game/gameplay/shooter.h"
#include "game/init/game_systems.h"

namespace quellon {

namespace {

using Space = Commons::Extras::Spline::BezierSpline::Space;

constexpr float kStartFacingFraction = 0.01f;  // of the length: the start's own tangent may be level
const eng::Vec3 kDropBelowEnd{0.0f, 4.0f, 0.0f};
constexpr float kDropAhead = 2.0f;

}  // namespace

Commons::Extras::Spline::BezierSpline& WaterSlide::Spline() const {
    if (!spline) {
        throw eng::InvalidOperationError("[WaterSlide] " + GetObject().Name() + " has no spline");
    }
    return *spline;
}

Shooter* WaterSlide::ShooterRidingSlide() const {
    return shooterRidingSlide.Get();
}

// Spline() throws when none is assigned, so a slide without one fails here and not at the first
// ride.
void WaterSlide::Initialize() {
    Spline().UpdateSpline();
    activatedSlowMo = false;
    isRiding = false;
}

eng::Quat WaterSlide::RiderRotation(eng::Vec3 tangent) const {
    // On a slope of (0, -0.6, 0.8) with right (1, 0, 0) this gives (0, 0.8, 0.6): up and forward,
    // square to the slide.
    const eng::Vec3 facing = eng::Cross(tangent, GetTransform().Right());
    // Where the slide runs level he faces straight up, along the up hint, which then gives no roll:
    // keep his head up the slide, as on the way down to it, instead of a turn about the vertical.
    const bool level = eng::Normalized(eng::Cross(eng::kUp, eng::Normalized(facing))) == eng::kZero3;
    return eng::LookRotation(facing, level ? -tangent : eng::kUp);
}

WaterSlide::Pose WaterSlide::RiderPose(float rideFraction) {
    Commons::Extras::Spline::BezierSpline& path = Spline();
    // Going by distance along the path, not by a curve parameter, keeps the speed even however the
    // control points are spaced.
    const float distance = rideFraction * path.Length();
    return {path.GetPointAtDistance(distance, Space::World),
            RiderRotation(path.GetTangentsAtDistance(distance, Space::World))};
}

void WaterSlide::RideSlide(Shooter& shooter) {
    Commons::Extras::Spline::BezierSpline& path = Spline();
    if (path.ControlPointCount() < 2)
        throw eng::InvalidOperationError("WaterSlide bezier spline can not have less than 2 points");
    // Also while he is moved onto the slide: a second move would announce the ride twice.
    if (isRiding || shooterRidingSlide || shooter._ShooterType() != Shooter::ShooterType::SlideRider) return;
    eng::Transform* root = shooter.CharacterRootParent();
    if (root == nullptr) {
        throw eng::InvalidOperationError("[WaterSlide] " + shooter.GetObject().Name() +
                                         " has no characterRootParent to ride with");
    }

    // Claimed only after the checks above, so an exception from them leaves the slide free.
    shooterRidingSlide = &shooter;
    const eng::Vec3 start = path.GetPointAtDistance(0.0f, Space::World);
    const eng::Quat facing =
        RiderRotation(path.GetTangentsAtDistance(kStartFacingFraction * path.Length(), Space::World));
    eng::tween::Rotate(*root, facing, settings.transitionDuration);
    eng::tween::Move(*root, start, settings.transitionDuration).OnComplete([this] { StartRide(); }, this);
}

void WaterSlide::StartRide() {
    Shooter* rider = shooterRidingSlide.Get();
    if (rider == nullptr) return;
    rideStartTime = eng::Time::GameTime();
    if (const Ball* ball = rider->BallInPossession())
        GameFxEvents::TriggerBallEnteredSlide(ball->GetTransform().Position());
    rider->OnStartedSlidingOnWaterSlide();
    isRiding = true;
    Vantrel::Init::GameSystems::MissionSystem()->HandleSlideUsed();
}

void WaterSlide::OnFrame() {
    if (!isRiding) return;
    Shooter* rider = shooterRidingSlide.Get();
    eng::Transform* root = rider != nullptr ? rider->CharacterRootParent() : nullptr;
    if (root == nullptr) {
        isRiding = false;
        return;
    }
    const auto elapsed = static_cast<float>(eng::Time::GameTime() - rideStartTime);
    // After 0.3 of 0.75 game seconds f is 0.4. The clamp puts the last frame exactly on the end of
    // the path, however late it comes.
    const float f = eng::Clamp01(elapsed / settings.rideDuration);
    const Pose pose = RiderPose(f);
    root->SetPosition(pose.position);
    root->SetRotation(pose.rotation);
    if (f < 1.0f) {
        // Decided once, on the first frame at or past the threshold: if the ball is gone by then,
        // the flag is still set and the time scale is left alone.
        if (!activatedSlowMo && f >= settings.slowMoStartSlidePercent) {
            if (rider->BallInPossession() != nullptr) eng::Time::SetScale(settings.slowMoTimeScale);
            activatedSlowMo = true;
        }
        return;
    }
    EndRide(pose.position);
}

void WaterSlide::EndRide(eng::Vec3 endPoint) {
    // Cleared first, so OnFrame stops placing the root while the tweens below move it.
    isRiding = false;
    Shooter& rider = *shooterRidingSlide;
    rider.OnEndedSlidingOnWaterSlide();
    eng::Transform* root = rider.CharacterRootParent();
    if (root == nullptr) return;
    // From an end at (0, 5, 10) with forward (0, 0, 1), he drops to (0, 1, 12).
    const eng::Vec3 target = endPoint + GetTransform().Forward() * kDropAhead - kDropBelowEnd;
    eng::tween::Rotate(*root, eng::kIdentity, settings.fallDuration);
    eng::tween::Move(*root, target, settings.fallDuration)
        .OnComplete([this] { shooterRidingSlide = nullptr; }, this);
}

}  // namespace quellon
