#pragma once

#include <cstdint>
#include <memory>

#include "engine/camera/camera.h"
#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"

namespace eng {
class EventLog;
}

namespace quellon {

class Shooter;

// Turns the first touch into a tap (the moment a finger goes down) and a shot direction. In Aim the
// horizontal drag becomes an angle off the holder's facing, shown by an indicator at his feet, and the
// release throws. One per level, held by the level through a shared pointer, which its subscriptions
// are bound to.
class PlayerControls : public std::enable_shared_from_this<PlayerControls> {
  public:
    // With the defaults a drag of 0.4 % of the screen width turns the aim one degree, so 24 % of the
    // width reaches the limit.
    struct Settings {
        // World units a flick's later points must lie from its first, on average.
        float minDragDistance = 2.0f;
        float dragDistPercentPerAngle = 0.004f;  // screen-width fraction per degree
        float clampAngle = 60.0f;                // degrees either side of the holder's facing
        float angleSmoothTime = 0.005f;          // seconds
        float indicatorSpeed = 2.5f;             // swing of TapTiming, radians per real second
        float indicatorHeight = 0.5f;            // above the holder's feet
    };
    enum class ControlScheme {
        Aim = 0,
        TapTiming = 1,  // the indicator swings by itself; the release throws at its angle
        Flick = 2,      // a swipe over the "InputReader" surface throws at once
    };

    static constexpr const char* kShotIndicatorResourceName = "ShotIndicator";

    // A finger went down (once per touch).
    static inline eng::Event<> OnTapInputReceived;
    // A throw in this world direction, a unit vector.
    static inline eng::Event<eng::Vec3> OnShootInputReceived;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // The critically damped step the aim angle follows, in degrees; velocity is the caller's state.
    // Stops on the target instead of passing it.
    static float SmoothShotAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime);

    // At level set-up, while the level scene is the active one: the indicator is made in it.
    void Initialize(const Settings& settings, ControlScheme scheme);
    // Each frame, with the scaled delta.
    void Update(float deltaTime);
    // Off also hides the indicator; on does not show it again.
    void ToggleControls(bool state);
    void ChangeControlScheme(ControlScheme scheme) { controlScheme = scheme; }
    void CleanUp();

    float CurrentShotAngle() const { return currentShotAngle; }
    eng::Transform* ShotIndicator() const { return shotIndicator.Get(); }
    Shooter* ShooterWithPossesion() const;
    bool CanShoot() const { return canShoot; }
    bool ShotIndicatorActive() const { return shotIndicatorActive; }
    bool IsDragging() const { return isDragging; }
    bool IsEnabled() const { return isEnabled; }
    ControlScheme Scheme() const { return controlScheme; }

  private:
    // What the schemes read of the current touch's path, kept without storing every point: Aim its
    // first and last point, Flick its first point and the mean of the rest.
    struct DragPath {
        eng::Vec3 first{};
        eng::Vec3 last{};
        eng::Vec3 sumAfterFirst{};
        int count = 0;

        void Append(eng::Vec3 point);
        void Clear() { *this = {}; }
    };

    void Release();
    void AimTowards(eng::Vec3 screenPoint, float deltaTime);
    void FlickThrough(eng::Vec3 screenPoint);
    void UpdateShotIndicator();
    void SpawnShotIndicator(Shooter& shooter);
    void HideShotIndicator();
    // The holder's character model for a slide rider (he rides it down), else the holder himself.
    eng::Transform* IndicatorBase(const Shooter& shooter) const;

    void OnShooterReceivedBall(Shooter& shooter, bool initialReceiver);
    void OnBallLeftShootersHand();
    void OnBallHeld(Shooter& shooter);

    eng::Ref<eng::Camera> activeCamera;
    float minDragDistance = 2.0f;
    float dragDistPercentPerAngle = 0.0f;
    float clampAngle = 0.0f;
    float screenWidth = 0.0f;
    float currentShotAngle = 0.0f;
    float angleSmoothTime = 0.0f;
    float angleVelocity = 0.0f;
    float indicatorSpeed = 0.0f;
    float indicatorHeight = 0.0f;
    DragPath dragPath;
    bool canShoot = false;
    bool shotIndicatorActive = false;
    bool isDragging = false;
    bool isEnabled = false;
    ControlScheme controlScheme = ControlScheme::Aim;
    eng::Ref<eng::Transform> shotIndicator;
    eng::Ref<Shooter> shooterWithPossesion;
    eng::Ref<eng::Transform> shooterCharacterRoot;
    std::uint32_t inputReaderMask = 0;  // resolved once, never looked up per touch
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
