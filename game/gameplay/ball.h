#pragma once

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
#include "engine/object/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/ball_clip_data.h"
#include "game/gameplay/bezier_curve.h"
#include "game/gameplay/fever_controller.h"
#include "game/progression/zone_system.h"

namespace eng {
class EventLog;
}

namespace quellon {

class Hoop;
class IShotReceiver;

// The level's ball. Passes and shots fly timed arcs on game time, not physics; a ball that misses
// every receiver is thrown away under physics and loses the level a real second later. After a score,
// a block, a dunk or a throw-away it is an ordinary physics body.
class Ball : public eng::Component {
  public:
    static constexpr const char* kResourceName = "Ball";

    enum class State {
        Received = 0,  // held, or just delivered; it does not move by itself
        Airborne = 1,  // flying its arc
        Free = 2,      // under physics
    };
    enum class AnimationState {
        Free = 0,  // animator off
        Success = 1,
        Fail = 2,
    };
    enum class BallSkin {
        BeachBall = 0,
        Basketball = 1,
    };
    struct Settings {
        FeverController::Settings feverSettings;
    };

    // A throw-away's real second has passed; the level is lost.
    static inline eng::Event<> OnShotFailed;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // Flight time in game seconds over the straight distance: 0.25 s at 0, growing by e^(0.042 per unit).
    static float GetShotDuration(eng::Vec3 start, eng::Vec3 end);

    // Once per level, by the level that created the ball.
    void Initialize();
    // A flight to shotTarget ending at targetPos; without a target, a throw towards targetPos under physics.
    void Shoot(IShotReceiver* shotTarget, eng::Vec3 targetPos, bool perfectShot, bool successfulShot);
    void EnablePhysics();
    // Returns how long the chosen clip holds the ball before physics takes over (0 for Free). Throws
    // DataError naming the ball template when it has no clip of that kind.
    float SetAnimationState(AnimationState animationState);
    void OnDunk(Hoop& hoop);
    void IncrementConsecutivePassCount(bool perfectPass);

    void SetBallSkinFromZoneType(ZoneSystem::ZoneType zoneType);
    void ChangeBallSkin(BallSkin skin);

    int NumberOfPreviousNormalPasses() const { return numberOfPreviousNormalPasses; }
    int NumberOfPreviousPerfectPasses() const { return numberOfPreviousPerfectPasses; }
    eng::VirtualCamera* VCam() const { return vCam.Get(); }
    State CurrentState() const { return state; }
    const BezierCurve& Trajectory() const { return trajectory; }
    float ShotDuration() const { return shotDuration; }
    bool PerfectShot() const { return perfectShot; }

    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // Designer-set.
    eng::Ref<eng::VirtualCamera> vCam;
    eng::Ref<eng::SceneObject> feverVFX;
    eng::Ref<eng::MeshRenderer> ballMeshRenderer;
    Settings settings;
    std::vector<BallClipData> successClipsData;
    std::vector<BallClipData> failClipsData;

  private:
    float PlayClip(const std::vector<BallClipData>& clips, const char* listName, const char* blendFloat,
                   const char* trigger);
    void OnShotFailedTimer(const std::string& timerId);
    // The receiver of the current flight, while it exists.
    IShotReceiver* ShotTarget() const;

    std::unique_ptr<FeverController> feverController;
    eng::Ref<eng::RigidBody> rigidBody;
    eng::Ref<eng::Collider> ballCollider;
    eng::Ref<eng::Animator> animator;
    State state = State::Received;
    eng::Vec3 shotStartingPos{};
    eng::Vec3 shotTargetPos{};
    double shotStartTime = 0.0;  // game time
    float shotDuration = 0.0f;
    IShotReceiver* shotTarget = nullptr;
    eng::WeakObject shotTargetObject;
    BezierCurve trajectory;
    bool successfulShot = false;
    bool perfectShot = false;
    int numberOfPreviousNormalPasses = 0;
    int numberOfPreviousPerfectPasses = 0;
    std::string shotFailedTimer;
    int groundLayer = -1;
    eng::SubscriptionSet feverSubscriptions;
};

}  // namespace quellon
