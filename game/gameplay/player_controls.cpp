/*
 * Turns touches into a throw direction for the shooter who has the ball. Shooter events set the
 * holder, whether he may throw and whether the arrow shows, while Update reads the touch each
 * frame. In the Aim scheme a drag moves currentShotAngle, in TapTiming the angle swings by itself,
 * and in both Release turns it into the direction it raises. Flick ignores the angle and throws
 * during the swipe. Initialize supplies the settings, camera and arrow that the rest reads.
 */
#include "game/gameplay/player_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/data/instantiate.h"
#include "engine/data/layers.h"
#include "engine/events/event_log.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/object/scene_object.h"
#include "engine/physics/physics_types.h"
#include "engine/time/time.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/shooter.h"

namespace quellon {

void PlayerControls::RegisterEvents(eng::EventLog& log) {
    log.Register("PlayerControls.OnTapInputReceived", OnTapInputReceived);
    log.Register("PlayerControls.OnShootInputReceived", OnShootInputReceived, "direction");
}

// Steps a critically damped spring once. The velocity belongs to the caller and must be the same
// variable on each call. From 0 towards 10 at rest, with smoothTime 0.1 and deltaTime 0.02, omega
// is 20, x is 0.4, e is about 0.67 and k is -4, so the result is 10 - 14 * 0.67, about 0.6.
float PlayerControls::SmoothShotAngle(float current, float target, float& velocity, float smoothTime,
                                      float deltaTime) {
    // Moves the target to the equivalent angle nearest the current one, so the turn goes the short
    // way: 350 to 10 becomes 350 to 370.
    target = current + eng::DeltaAngle(current, target);
    // Keeps a smooth time of zero from dividing by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float delta = current - target;
    const float k = (velocity + omega * delta) * deltaTime;
    velocity = (velocity - omega * k) * e;
    float result = target + (delta + k) * e;
    // A step past the target lands on it and stops there, so the aim settles instead of swinging.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

// Stores the ends and a running sum instead of the points, so a long drag costs no more than a
// short one. The sum leaves out the first point, so its mean divides by count - 1.
void PlayerControls::DragPath::Append(eng::Vec3 point) {
    if (count == 0)
        first = point;
    else
        sumAfterFirst += point;
    last = point;
    ++count;
}

void PlayerControls::Initialize(const Settings& settings, ControlScheme scheme) {
    const std::weak_ptr<const void> owner = weak_from_this();
    subscriptions.Add(Shooter::OnBallReceived.Subscribe(
        [this](Shooter& shooter, bool, bool initialReceiver) {
            OnShooterReceivedBall(shooter, initialReceiver);
        },
        owner));
    subscriptions.Add(
        Shooter::OnBallLeftHand.Subscribe([this](Shooter&) { OnBallLeftShootersHand(); }, owner));
    subscriptions.Add(
        Shooter::OnBallHeld.Subscribe([this](Shooter& shooter) { OnBallHeld(shooter); }, owner));

    isDragging = false;
    canShoot = false;
    minDragDistance = settings.minDragDistance;
    dragDistPercentPerAngle = settings.dragDistPercentPerAngle;
    clampAngle = settings.clampAngle;
    angleSmoothTime = settings.angleSmoothTime;
    indicatorSpeed = settings.indicatorSpeed;
    indicatorHeight = settings.indicatorHeight;
    controlScheme = scheme;
    // Read once, so drags are measured against the width the screen had at set-up.
    screenWidth = static_cast<float>(eng::Input::Current().ScreenWidth());
    eng::SceneObject& indicator = eng::Instantiate(kShotIndicatorResourceName);
    indicator.SetActive(false);
    shotIndicator = &indicator.GetTransform();
    dragPath.Clear();
    activeCamera = eng::Camera::Main();
    inputReaderMask = eng::Layers::Mask({"InputReader"});
    isEnabled = true;
}

Shooter* PlayerControls::ShooterWithPossesion() const {
    return shooterWithPossesion.Get();
}

void PlayerControls::CleanUp() {
    subscriptions.ReleaseAll();
}

// Turning the controls back on just lets Update run again; the arrow returns with the next
// SpawnShotIndicator.
void PlayerControls::ToggleControls(bool state) {
    isEnabled = state;
    if (!state) HideShotIndicator();
}

void PlayerControls::Update(float deltaTime) {
    if (!isEnabled) return;
    if (shotIndicatorActive) UpdateShotIndicator();

    const eng::Input& input = eng::Input::Current();
    if (input.Touching()) {
        // Still false only on a touch's first frame, so a tap is raised once per touch, in every
        // scheme and whether or not anyone holds the ball.
        if (!isDragging) OnTapInputReceived.Raise();
        isDragging = true;
        const eng::Vec2 position = input.FirstTouch().position;
        const eng::Vec3 point{position.x, position.y, 0.0f};
        switch (controlScheme) {
            case ControlScheme::Aim:
                AimTowards(point, deltaTime);
                break;
            case ControlScheme::Flick:
                FlickThrough(point);
                break;
            // The touch position does not matter here; lifting the finger throws at the angle the
            // swing has reached.
            case ControlScheme::TapTiming:
                break;
        }
    } else if (isDragging) {
        Release();
    }
}

void PlayerControls::AimTowards(eng::Vec3 screenPoint, float deltaTime) {
    dragPath.Append(screenPoint);
    if (dragPath.count < 2) return;
    const eng::Vec3 d = dragPath.last - dragPath.first;
    // Sideways travel from the first touch sets the angle, so dragging back to the start aims
    // straight again. On a screen 1000 wide, a drag of 250 gives 0.25; at 0.01 per degree that is
    // 25 degrees, cut to 20 if clampAngle is 20.
    const float fraction = eng::Clamp(d.x / screenWidth, -1.0f, 1.0f);
    const float target = eng::Clamp(fraction / dragDistPercentPerAngle, -clampAngle, clampAngle);
    currentShotAngle = SmoothShotAngle(currentShotAngle, target, angleVelocity, angleSmoothTime, deltaTime);
    if (eng::Transform* indicator = shotIndicator.Get())
        indicator->SetLocalRotation(eng::AngleAxis(currentShotAngle, eng::kUp));
}

// Throws during the swipe, whoever holds the ball: no level uses this scheme.
void PlayerControls::FlickThrough(eng::Vec3 screenPoint) {
    const eng::Camera* camera = activeCamera.Get();
    eng::RaycastHit hit;
    if (camera == nullptr ||
        !camera->RaycastFromScreen({screenPoint.x, screenPoint.y}, hit, inputReaderMask, eng::kInfinity))
        return;
    dragPath.Append(hit.point);
    if (dragPath.count < 2) return;
    // The count is at least 2 here, so the divisor is never zero. Points at 0, 2 and 4 along one
    // axis give 6 / 2 = 3 as the mean.
    const eng::Vec3 mean = dragPath.sumAfterFirst / static_cast<float>(dragPath.count - 1);
    const eng::Vec3 v = mean - dragPath.first;
    if (eng::SqrLength(v) > minDragDistance * minDragDistance) {
        OnShootInputReceived.Raise(eng::Normalized(v));
        // The swipe may go on after the throw, so its later points start a new path.
        dragPath.Clear();
        canShoot = false;
    }
}

void PlayerControls::Release() {
    const Shooter* holder = shooterWithPossesion.Get();
    // canShoot is false until the first pass arrives and again once the ball has left, so lifting
    // the finger then just ends the drag. Flick has already thrown by now.
    if (canShoot && holder != nullptr && controlScheme != ControlScheme::Flick) {
        const eng::Vec3 forward = holder->GetTransform().Forward();
        // The angle turns about the up axis from the holder's forward, so 0 throws straight where
        // he faces.
        OnShootInputReceived.Raise(eng::Rotate(eng::AngleAxis(currentShotAngle, eng::kUp), forward));
    }
    isDragging = false;
    // The angle stays until the next indicator is spawned.
    dragPath.Clear();
}

// Gives the height the arrow is measured from. It may be null for a slide rider, so both callers
// test it.
eng::Transform* PlayerControls::IndicatorBase(const Shooter& shooter) const {
    if (shooter._ShooterType() == Shooter::ShooterType::SlideRider) return shooter.CharacterRoot();
    return &shooter.GetTransform();
}

void PlayerControls::UpdateShotIndicator() {
    if (controlScheme == ControlScheme::Flick) return;
    eng::Transform* indicator = shotIndicator.Get();
    const Shooter* holder = shooterWithPossesion.Get();
    const eng::Transform* model = shooterCharacterRoot.Get();
    if (indicator == nullptr || holder == nullptr || model == nullptr) return;
    const eng::Transform* base = IndicatorBase(*holder);
    if (base == nullptr) return;
    const eng::Vec3 at = model->Position();
    // Follows the model sideways but takes its height from the base, so a model bobbing in its
    // animation does not lift the arrow, except for a rider, whose model is the base.
    indicator->SetPosition({at.x, base->Position().y + indicatorHeight, at.z});
    if (controlScheme == ControlScheme::TapTiming) {
        // Kept in double because the time since start-up keeps growing and a float would lose the
        // fine steps. The sine sweeps the angle between -clampAngle and clampAngle; at a speed of
        // 2 a full swing takes about 3.14 seconds.
        const double phase = static_cast<double>(indicatorSpeed) * eng::Time::RealTimeSinceStartup();
        currentShotAngle = static_cast<float>(std::sin(phase)) * clampAngle;
        indicator->SetLocalRotation(eng::AngleAxis(currentShotAngle, eng::kUp));
    }
}

void PlayerControls::SpawnShotIndicator(Shooter& shooter) {
    if (controlScheme == ControlScheme::Flick) return;
    eng::Transform* indicator = shotIndicator.Get();
    if (indicator == nullptr) return;
    indicator->GetObject().SetActive(true);
    indicator->SetParent(&shooter.GetTransform(), true);
    shooterCharacterRoot = shooter.CharacterRoot();
    const eng::Transform* model = shooterCharacterRoot.Get();
    const eng::Transform* base = IndicatorBase(shooter);
    if (model != nullptr && base != nullptr) {
        const eng::Vec3 at = model->Position();
        indicator->SetPosition({at.x, base->Position().y + indicatorHeight, at.z});
    }
    // Lines the arrow up with its new parent, the shooter, which matches the zero angle Release
    // throws from.
    indicator->SetLocalRotation(eng::kIdentity);
    currentShotAngle = 0.0f;
}

void PlayerControls::HideShotIndicator() {
    if (eng::Transform* indicator = shotIndicator.Get()) indicator->GetObject().SetActive(false);
}

// The set-up holder shows where he faces, but nothing is thrown before the first pass arrives.
void PlayerControls::OnBallHeld(Shooter& shooter) {
    if (shooter._ShooterType() == Shooter::ShooterType::Dunker) return;
    shotIndicatorActive = true;
    shooterWithPossesion = &shooter;
    SpawnShotIndicator(shooter);
}

void PlayerControls::OnShooterReceivedBall(Shooter& shooter, bool initialReceiver) {
    // A dunker is not recorded as holder and does not enable canShoot, so releasing a touch throws
    // nothing for him; taps are still raised.
    if (shooter._ShooterType() == Shooter::ShooterType::Dunker) return;
    shooterWithPossesion = &shooter;
    canShoot = true;
    shotIndicatorActive = true;
    // The first holder's indicator is already there from set-up.
    if (!initialReceiver) SpawnShotIndicator(shooter);
}

void PlayerControls::OnBallLeftShootersHand() {
    shooterWithPossesion = nullptr;
    canShoot = false;
    if (controlScheme == ControlScheme::Flick) return;
    // Stops Update from moving the arrow, which hiding it alone would not do.
    shotIndicatorActive = false;
    HideShotIndicator();
}

}  // namespace quellon
