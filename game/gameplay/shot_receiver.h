#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "game/gameplay/shot_accuracy_settings.h"

namespace quellon {

class Ball;

// Whatever the ball can be passed or shot to: shooters, blockers, trampolines and the hoop. The ball
// and the shot controller reach their targets only through this.
class IShotReceiver {
  public:
    virtual ~IShotReceiver() = default;

    // The ball arrived on a successful flight; failTimer asks a shooter to run its shot clock.
    virtual void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) = 0;
    virtual void ReceiveShotUnsuccessful(Ball& ball) = 0;
    // shotDuration in seconds of game time.
    virtual void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) = 0;
    // A throw-away passes close by; shotDuration is how long a flight here would have taken.
    virtual void OnNearMissShotStartedTowardsReceiver(float shotDuration) = 0;

    // Where flights to this receiver end.
    virtual eng::Vec3 ReceivePos() const = 0;
    // Where the receiver stands, for selection.
    virtual eng::Vec3 Position() const = 0;
    // Lower values win.
    virtual std::uint8_t ShotPriority() const = 0;
    virtual const quellon::ShotAccuracySettings& ShotAccuracySettings() const = 0;
};

}  // namespace quellon
