#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/events/subscription.h"
#include "engine/object/object.h"
#include "game/skins/skin_types.h"

namespace quellon {

class Shooter;

// Decides which virtual camera shows the level: the receiving shooter's, the ball's in flight, the
// dunk camera, or a store preview. The chosen camera gets priority 2 and the one before 0; the scene's
// brain blends on real time over the blend time set for each switch. One per level, held by the level
// through a shared pointer, which its subscriptions, timers and tween completions are bound to.
class CameraController : public std::enable_shared_from_this<CameraController> {
  public:
    // Times are real seconds.
    struct Settings {
        float dunkShakeAmplitude = 2.5f;
        float dunkShakeFrequency = 6.0f;
        float dunkShakeDuration = 0.25f;
        float afterDunkCamBlendDuration = 2.5f;
        // Pull the current camera back before turning to the next receiver.
        bool hasCameraStepback = false;
        float cameraStepbackDistance = 4.0f;
        float cameraStepbackDuration = 0.35f;
    };

    // The level's own cameras, set in its scene. levelSuccessVCam is kept here but never switched to.
    struct LevelVirtualCameras {
        eng::Ref<eng::VirtualCamera> levelSuccessVCam;
        eng::Ref<eng::VirtualCamera> dunkVCam;  // needs a CameraNoise for the dunk shake
        eng::Ref<eng::VirtualCamera> storeBallVCam;
        eng::Ref<eng::VirtualCamera> storeShooterVCam;
        eng::Ref<eng::VirtualCamera> storePoolVCam;
    };

    // Once at level set-up: cuts to the first shooter's camera. Throws InvalidOperationError when the
    // loaded scenes have no camera brain, or the dunk camera is missing or has no noise.
    void Initialize(const Settings& cameraSettings, eng::VirtualCamera* ballCamera,
                    const LevelVirtualCameras& levelCameras, Shooter& firstShotReceiver);
    // When the level unloads: gives the brain back its scene blend time; nothing runs afterwards.
    void CleanUp();

    // The store shows a preview of that kind of skin; none means it has closed. A type whose camera the
    // level does not have changes nothing.
    void StoreSkinCameraChanged(std::optional<SkinTypes> skinType);
    // Switches after switchDelay real seconds.
    void SwitchToVCamWithDelay(eng::VirtualCamera* vCam, float switchDelay, float switchBlendTime);

    eng::VirtualCamera* ActiveVCam() const { return activeVCam.Get(); }
    // The brain's blend time as the scene set it.
    float BlendTime() const { return blendTime; }
    bool ShotScored() const { return shotScored; }
    bool ShotStartedTowardsShooter() const { return shotStartedTowardsShooter; }

  private:
    // None stops the current camera where it is instead.
    void SwitchToVCamNoDelay(eng::VirtualCamera* vCam, float switchBlendTime);
    void SwitchToShooter(Shooter& shooter, bool isDunker);
    void StepBackThenSwitchToShooter(eng::VirtualCamera& from, Shooter& shooter);

    void OnBallLeftShootersHand();
    void OnShooterReceivedBall(Shooter& shooter, bool initialReceiver);
    void OnShotStartedTowardsShooter(Shooter& shooter);
    void OnDunkSucceeded();
    void OnShotBlocked();
    void OnShotScored() { shotScored = true; }

    Settings settings;
    eng::Ref<eng::CameraBrain> cameraBrain;
    LevelVirtualCameras levelVirtualCameras;
    eng::Ref<eng::VirtualCamera> ballVCam;
    eng::Ref<eng::VirtualCamera> activeVCam;
    eng::Ref<eng::CameraNoise> dunkCamShake;
    eng::Ref<Shooter> initialShotReceiver;
    float blendTime = 0.0f;
    // Once set, the camera stays on the view it has; only the dunk and the store still switch.
    bool shotScored = false;
    bool shotStartedTowardsShooter = false;
    // Each holds the id of the last timer registered for it; a callback with any other id is stale.
    std::string switchDelayTimer;
    std::string dunkCamShakeTimer;
    std::string switchTimer;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
