#pragma once

#include <cstdint>

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/routines/routine.h"
#include "game/gameplay/shot_accuracy_settings.h"
#include "game/gameplay/shot_receiver.h"

namespace eng {
class EventLog;
}

namespace quellon {

// A receiver that does not hold the ball: a pass reaching it bounces on one frame later, mirrored in
// the horizontal plane about the trampoline's facing, and the shot controller picks the next receiver
// along the bounce as if a player had aimed there. Usable any number of times.
class Trampoline : public eng::Component, public IShotReceiver {
  public:
    // The ball leaves the trampoline along bounceOutVector; the shot controller shoots it on.
    static inline eng::Event<Trampoline&, Ball&, eng::Vec3> OnBallBouncedOffTrampoline;
    static void RegisterEvents(eng::EventLog& log);

    // Once per level, by the level. Throws ApplicationError naming the trampoline without its receive
    // point.
    void Initialize(const quellon::ShotAccuracySettings& settings);
    void ChangeAimDifficultySettings(const quellon::ShotAccuracySettings& settings) {
        shotAccuracySettings = settings;
    }
    // inDirection mirrored about the flattened facing, normalised.
    eng::Vec3 GetBounceVector(eng::Vec3 inDirection) const;
    // The level direction of the latest pass towards this trampoline.
    eng::Vec3 ReceivedShotTrajectory() const { return receivedShotTrajectory; }

    // IShotReceiver.
    void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) override;
    void ReceiveShotUnsuccessful(Ball& /*ball*/) override {}
    void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) override;
    void OnNearMissShotStartedTowardsReceiver(float /*shotDuration*/) override {}
    eng::Vec3 ReceivePos() const override { return receivePosXform->Position(); }
    eng::Vec3 Position() const override { return GetTransform().Position(); }
    std::uint8_t ShotPriority() const override { return shotPriority; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override {
        return shotAccuracySettings;
    }

    // Designer-set.
    eng::Ref<eng::Transform> receivePosXform;
    std::uint8_t shotPriority = 0;
    quellon::ShotAccuracySettings shotAccuracySettings;

  private:
    // Waits a frame, so the ball has finished arriving before it flies on.
    eng::Routine Bounce(eng::Ref<Ball> ball, eng::Vec3 bounceOut);

    eng::Vec3 reflectionNormal{0.0f, 0.0f, 1.0f};
    eng::Vec3 receivedShotTrajectory{0.0f, 0.0f, 0.0f};
};

}  // namespace quellon
