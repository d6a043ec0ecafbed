#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/shot_receiver.h"

namespace quellon::gameplay_testing {

// A receiver that notes every call the ball makes on it, with where the ball was at that moment.
class ProbeReceiver : public eng::Component, public IShotReceiver {
  public:
    struct Call {
        std::string what;  // "ReceiveShot(perfect, failTimer)", "Unsuccessful", "Started(duration, perfect)"
        eng::Vec3 ballPos;
        std::int64_t frame;
    };

    void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) override;
    void ReceiveShotUnsuccessful(Ball& ball) override;
    void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) override;
    void OnNearMissShotStartedTowardsReceiver(float shotDuration) override;
    eng::Vec3 ReceivePos() const override { return GetTransform().Position(); }
    eng::Vec3 Position() const override { return GetTransform().Position(); }
    std::uint8_t ShotPriority() const override { return priority; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override { return accuracy; }

    std::vector<Call> calls;
    // Runs inside ReceiveShot, after it is noted.
    std::function<void(Ball&)> onReceive;
    std::uint8_t priority = 0;
    quellon::ShotAccuracySettings accuracy;
};

}  // namespace quellon::gameplay_testing
