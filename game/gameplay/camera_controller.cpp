/*
 * Turns passes, blocks, dunks and store events into camera switches. Initialize saves the scene's
 * blend time, subscribes to the events and cuts to the first shooter; the handlers then pick a
 * camera and hand it to SwitchToVCamNoDelay, which swaps the priorities. shotStartedTowardsShooter
 * stays set from the announcement of a pass until a shooter receives the ball, so the throw in
 * between does not pull the view to the ball. Initialize must come before any switch, and CleanUp
 * empties the state that late callbacks test.
 */
#include "game/gameplay/camera_controller.h"

#include "commons/timer/timer_utility.h"
#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/scene/scene.h"
#include "engine/tweens/transform_tweens.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/hoop.h"
#include "game/gameplay/obstacle.h"
#include "game/gameplay/shooter.h"
#include "game/store/store_system.h"

namespace quellon {

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

constexpr int kActivePriority = 2;
constexpr int kInactivePriority = 0;

// A null target detaches the camera from what it follows and looks at.
void SetTargets(eng::VirtualCamera& vCam, eng::Transform* target) {
    vCam.SetFollow(target);
    vCam.SetLookAt(target);
}

}  // namespace

void CameraController::Initialize(const Settings& cameraSettings, eng::VirtualCamera* ballCamera,
                                  const LevelVirtualCameras& levelCameras, Shooter& firstShotReceiver) {
    // Everything that can throw is checked before a member is written or an event subscribed to,
    // so a failed call leaves the controller as it was.
    eng::CameraBrain* brain = eng::FindFirst<eng::CameraBrain>();
    if (brain == nullptr) {
        throw eng::InvalidOperationError(
            "The level's camera controller found no camera brain in the loaded scenes");
    }
    eng::VirtualCamera* dunkVCam = levelCameras.dunkVCam.Get();
    // Null both when the dunk camera is missing and when it has no noise; the message below tells
    // the two apart.
    eng::CameraNoise* shake = dunkVCam != nullptr ? dunkVCam->Noise() : nullptr;
    if (shake == nullptr) {
        const std::string level = firstShotReceiver.GetObject().GetScene().Name();
        throw eng::InvalidOperationError(
            dunkVCam == nullptr ? "The level '" + level + "' sets no levelVirtualCameras.dunkVCam"
                                : "The dunk camera '" + dunkVCam->GetObject().Name() + "' of the level '" +
                                      level + "' has no eng.CameraNoise for the dunk shake");
    }

    settings = cameraSettings;
    ballVCam = ballCamera;
    levelVirtualCameras = levelCameras;
    initialShotReceiver = &firstShotReceiver;

    const std::weak_ptr<const void> owner = weak_from_this();
    subscriptions.Add(
        Shooter::OnBallLeftHand.Subscribe([this](Shooter&) { OnBallLeftShootersHand(); }, owner));
    subscriptions.Add(Shooter::OnBallReceived.Subscribe(
        [this](Shooter& shooter, bool, bool initialReceiver) {
            OnShooterReceivedBall(shooter, initialReceiver);
        },
        owner));
    subscriptions.Add(Shooter::OnShotStartedTowardsShooter.Subscribe(
        [this](Shooter& shooter) { OnShotStartedTowardsShooter(shooter); }, owner));
    subscriptions.Add(
        Shooter::OnDunkSucceeded.Subscribe([this](Shooter&, bool, bool) { OnDunkSucceeded(); }, owner));
    subscriptions.Add(Obstacle::OnShotBlocked.Subscribe([this] { OnShotBlocked(); }, owner));
    subscriptions.Add(Hoop::OnShotScored.Subscribe([this](bool) { OnShotScored(); }, owner));
    subscriptions.Add(Vantrel::Store::StoreSystem::OnUpdateSkinCamera.Subscribe(
        [this](std::optional<SkinTypes> skinType) { StoreSkinCameraChanged(skinType); }, owner));

    cameraBrain = brain;
    // Must be read before the next line overwrites it: later switches blend over this time, and
    // CleanUp gives it back to the brain.
    blendTime = brain->DefaultBlendTime();
    brain->SetDefaultBlendTime(0.0f);
    brain->SetIgnoreTimeScale(true);
    dunkCamShake = shake;
    shotScored = false;
    shotStartedTowardsShooter = false;
    // A blend time of 0 makes this a cut. The later switches pass their own time, so the 0 does
    // not stick.
    SwitchToVCamNoDelay(firstShotReceiver.VCam(), 0.0f);
}

// The brain may be gone before the level is, hence the test. Clearing the timer ids makes a
// callback still pending fail its id comparison, and the empty cameraBrain stops the completion of
// a step-back still under way.
void CameraController::CleanUp() {
    if (eng::CameraBrain* brain = cameraBrain.Get()) brain->SetDefaultBlendTime(blendTime);
    subscriptions.ReleaseAll();
    switchDelayTimer.clear();
    dunkCamShakeTimer.clear();
    switchTimer.clear();
    cameraBrain = nullptr;
    levelVirtualCameras = {};
    ballVCam = nullptr;
    activeVCam = nullptr;
    dunkCamShake = nullptr;
    initialShotReceiver = nullptr;
}

void CameraController::SwitchToVCamNoDelay(eng::VirtualCamera* vCam, float switchBlendTime) {
    if (vCam == nullptr) {
        if (eng::VirtualCamera* active = activeVCam.Get()) SetTargets(*active, nullptr);
        return;
    }
    // The old camera is lowered before the new one is raised. When both are the same camera it so
    // ends at 2; the other order would leave it at 0.
    if (eng::VirtualCamera* active = activeVCam.Get()) active->SetPriority(kInactivePriority);
    cameraBrain->SetDefaultBlendTime(switchBlendTime);
    activeVCam = vCam;
    vCam->SetPriority(kActivePriority);
}

void CameraController::SwitchToVCamWithDelay(eng::VirtualCamera* vCam, float switchDelay,
                                             float switchBlendTime) {
    // If this reference is empty when the timer fires, the switch gets null and only detaches the
    // active camera.
    const eng::Ref<eng::VirtualCamera> target = vCam;
    switchDelayTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        switchDelay, CountdownScope::Game,
        [this, target, switchBlendTime](const std::string& id) {
            // A newer call replaces the stored id. After calls with delays of 1 and then 3
            // seconds, the first callback finds a different id and returns, and only the second
            // switches.
            if (id != switchDelayTimer) return;
            SwitchToVCamNoDelay(target.Get(), switchBlendTime);
        },
        {}, weak_from_this());
}

// The dunk camera is not tied to one shooter, so it is aimed at this one before the switch; a
// shooter's own camera is used as it is. The timer runs as long as the blend, so the shooter hears
// OnCameraSwitchComplete when the view should have arrived.
void CameraController::SwitchToShooter(Shooter& shooter, bool isDunker) {
    if (isDunker) {
        eng::VirtualCamera& dunkVCam = *levelVirtualCameras.dunkVCam;
        SetTargets(dunkVCam, shooter.CharacterRoot());
        SwitchToVCamNoDelay(&dunkVCam, blendTime);
    } else {
        SwitchToVCamNoDelay(shooter.VCam(), blendTime);
    }
    const eng::Ref<Shooter> receiver = &shooter;
    switchTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        blendTime, CountdownScope::Game,
        [this, receiver](const std::string& id) {
            if (id != switchTimer) return;
            if (Shooter* arrivedAt = receiver.Get()) arrivedAt->OnCameraSwitchComplete();
        },
        {}, weak_from_this());
}

// Detaches the camera first, so that following its target does not work against the tween. The
// offset is added to the local position and so runs along the parent's axes, not the camera's own
// facing. With the default 0.35 seconds, the shooter is told of the finished switch 0.35 seconds
// plus blendTime after the pass was announced.
void CameraController::StepBackThenSwitchToShooter(eng::VirtualCamera& from, Shooter& shooter) {
    SetTargets(from, nullptr);
    eng::Transform& transform = from.GetTransform();
    const eng::Vec3 back = eng::kBack * settings.cameraStepbackDistance;
    const eng::Ref<Shooter> receiver = &shooter;
    eng::tween::MoveLocal(transform, transform.LocalPosition() + back, settings.cameraStepbackDuration)
        .SetEase(eng::tween::Ease::InOutSine)
        .SetRealTime()
        .OnComplete(
            [this, receiver] {
                // Cleaned up while the camera was still moving back.
                if (!cameraBrain) return;
                // The shooter's type is read when the move ends, and the switch is dropped if the
                // shooter is gone by then.
                if (Shooter* next = receiver.Get())
                    SwitchToShooter(*next, next->_ShooterType() == Shooter::ShooterType::Dunker);
            },
            weak_from_this());
}

void CameraController::OnShotStartedTowardsShooter(Shooter& shooter) {
    if (shotScored) return;
    shotStartedTowardsShooter = true;
    // With no active camera there is nothing to pull back, so the switch happens at once even when
    // the step-back is on.
    eng::VirtualCamera* active = activeVCam.Get();
    if (!settings.hasCameraStepback || active == nullptr) {
        SwitchToShooter(shooter, shooter._ShooterType() == Shooter::ShooterType::Dunker);
        return;
    }
    StepBackThenSwitchToShooter(*active, shooter);
}

void CameraController::OnShooterReceivedBall(Shooter& shooter, bool initialReceiver) {
    if (shotScored) return;
    // Clearing the id also cancels a pending switch callback, which would otherwise tell the
    // shooter a second time.
    if (initialReceiver) {
        // The level opened on this shooter's camera: it is already there.
        switchTimer.clear();
        shooter.OnCameraSwitchComplete();
    }
    // The pass is over, so the next throw may take the view to the ball again.
    shotStartedTowardsShooter = false;
}

void CameraController::OnBallLeftShootersHand() {
    // A pass to a shooter has already turned the camera: the receiver announces it before the throw.
    if (shotScored || shotStartedTowardsShooter) return;
    SwitchToVCamNoDelay(ballVCam.Get(), blendTime);
}

// Unlike a throw, a block does not test shotStartedTowardsShooter: a pass blocked on its way has
// already turned the camera to the receiver, and this brings it back to the ball.
void CameraController::OnShotBlocked() {
    if (shotScored) return;
    SwitchToVCamNoDelay(ballVCam.Get(), blendTime);
}

// Runs even after a score, with no test of shotScored. By default the shake lasts 0.25 seconds and
// the move to the ball camera then blends over 2.5, so the view settles 2.75 real seconds after
// the dunk.
void CameraController::OnDunkSucceeded() {
    eng::CameraNoise& shake = *dunkCamShake;
    shake.SetAmplitudeGain(settings.dunkShakeAmplitude);
    shake.SetFrequencyGain(settings.dunkShakeFrequency);
    dunkCamShakeTimer = TimerUtility::Instance()->RegisterScaleIndependentTimer(
        settings.dunkShakeDuration, CountdownScope::Game,
        [this](const std::string& id) {
            if (id != dunkCamShakeTimer) return;
            // Zero amplitude ends the shake; the frequency gain can stay, as it is set again at
            // the next dunk.
            if (eng::CameraNoise* stillShaking = dunkCamShake.Get()) stillShaking->SetAmplitudeGain(0.0f);
            SwitchToVCamNoDelay(ballVCam.Get(), settings.afterDunkCamBlendDuration);
        },
        {}, weak_from_this());
}

void CameraController::StoreSkinCameraChanged(std::optional<SkinTypes> skinType) {
    Shooter* firstShooter = initialShotReceiver.Get();
    // Not initialised yet, or cleaned up.
    if (firstShooter == nullptr) return;
    if (!skinType) {
        SwitchToVCamNoDelay(firstShooter->VCam(), blendTime);
        return;
    }
    // Stays null when the level has no camera for the type, and the view is then left alone.
    eng::VirtualCamera* preview = nullptr;
    switch (*skinType) {
        case SkinTypes::BallSkin:
            preview = levelVirtualCameras.storeBallVCam.Get();
            break;
        case SkinTypes::ShooterSkin:
            preview = levelVirtualCameras.storeShooterVCam.Get();
            break;
        case SkinTypes::PoolSkin:
            preview = levelVirtualCameras.storePoolVCam.Get();
            break;
    }
    if (preview == nullptr) return;
    // Aimed before it gets priority, so the blend heads for a camera that already has its target.
    SetTargets(*preview, firstShooter->CharacterRootParent());
    SwitchToVCamNoDelay(preview, blendTime);
}

}  // namespace quellon
