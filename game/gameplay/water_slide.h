#pragma once

#include "commons/extras/spline/bezier_spline.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace quellon {

class Shooter;

// A slide a slide rider rides after catching the ball: he is moved onto its start, rides it on game
// time (and may throw meanwhile), the game slows down late in the ride while he still holds the ball,
// and at the end he drops off; still holding the ball there loses the level.
class WaterSlide : public eng::Component {
  public:
    struct Settings {
        float rideDuration = 0.75f;  // game seconds from the top to the bottom
        float slowMoStartSlidePercent = 0.65f;
        float slowMoTimeScale = 0.15f;
        float transitionDuration = 0.5f;  // onto the slide's start
        float fallDuration = 0.5f;        // off its end
    };
    struct Pose {
        eng::Vec3 position{};
        eng::Quat rotation = eng::kIdentity;
    };

    // Once per level, by the level.
    void Initialize();
    // Called by the rider once he holds the ball. Ignored for anyone but a slide rider and from the
    // call until the drop has ended, so a rider rides once.
    void RideSlide(Shooter& shooter);
    // Where the rider's character root stands at a ride fraction (0 top, 1 bottom).
    Pose RiderPose(float rideFraction);

    bool IsRiding() const { return isRiding; }
    bool ActivatedSlowMo() const { return activatedSlowMo; }
    Shooter* ShooterRidingSlide() const;

    void OnFrame() override;

    // Designer-set.
    Settings settings;
    eng::Ref<Commons::Extras::Spline::BezierSpline> spline;

  private:
    // The rider faces away from the slide's surface: the tangent crossed with the slide's right axis.
    eng::Quat RiderRotation(eng::Vec3 tangent) const;
    void StartRide();
    void EndRide(eng::Vec3 endPoint);
    Commons::Extras::Spline::BezierSpline& Spline() const;

    eng::Ref<Shooter> shooterRidingSlide;
    double rideStartTime = 0.0;  // game time
    bool activatedSlowMo = false;
    bool isRiding = false;
};

}  // namespace quellon
