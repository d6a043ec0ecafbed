#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/shot_accuracy_settings.h"
#include "game/gameplay/shot_receiver.h"

namespace eng {
class EventLog;
}

namespace quellon {

class Ball;

// The hoop every level ends at. A ball delivered on a successful flight scores (now, or after a rim
// clip), one on an unsuccessful flight rims out, a throw-away passing near it is a miss once its
// flight time is over, and a dunk scores through it, breaking the backboard on the best ones.
class Hoop : public eng::Component, public IShotReceiver {
  public:
    // A shot or a dunk scored; true when it came from long range.
    static inline eng::Event<bool> OnShotScored;
    // A rim-out has finished, or a near miss has flown its time.
    static inline eng::Event<> OnShotFailed;
    static void RegisterEvents(eng::EventLog& log);

    // Once per level, by the level that owns the hoop. Throws ApplicationError naming the hoop when its
    // receive point or backboard is not set.
    void Initialize(const quellon::ShotAccuracySettings& levelShotAccuracySettings);
    // The dunker lets go of the ball once the dunk clip has finished.
    void Dunk(Ball& ball, bool breakBackboard);
    float BallFailAnimChance() const { return ballFailAnimChance; }
    void ChangeAimDifficultySettings(const quellon::ShotAccuracySettings& settings) {
        shotAccuracySettings = settings;
    }
    const std::vector<eng::RigidBody*>& BackboardPieces() const { return backboardPieceRbs; }

    // IShotReceiver.
    void ReceiveShot(Ball& ball, bool perfectShot, bool failTimer) override;
    void ReceiveShotUnsuccessful(Ball& ball) override;
    void OnShotStartedTowardsThisReceiver(Ball& ball, float shotDuration, bool isPerfectShot) override;
    void OnNearMissShotStartedTowardsReceiver(float shotDuration) override;
    eng::Vec3 ReceivePos() const override { return receivePos->Position(); }
    eng::Vec3 Position() const override { return GetTransform().Position(); }
    std::uint8_t ShotPriority() const override { return shotPriority; }
    const quellon::ShotAccuracySettings& ShotAccuracySettings() const override {
        return shotAccuracySettings;
    }

    void OnDisable() override;

    // Designer-set.
    eng::Ref<eng::Transform> receivePos;     // where flights to the hoop end
    eng::Ref<eng::Transform> backboardRoot;  // its rigid bodies and its children's are the pieces
    std::uint8_t shotPriority = 1;
    float ballSuccessAnimChance = 0.6f;  // a score plays a rim clip before the ball drops
    float ballFailAnimChance = 0.4f;     // a near miss becomes a rim-out instead
    float longRangeShotDistance = 25.0f;
    quellon::ShotAccuracySettings shotAccuracySettings;

  private:
    void TriggerShotScored(bool isLongRange, bool isScoredBySlideRider, bool isScoredByTrampoline);
    void BreakBackboard();

    eng::Vec3 successfulShotStartPos{};
    std::vector<eng::RigidBody*> backboardPieceRbs;
    // Each holds the id of the last timer registered for it; a callback with any other id is stale.
    std::string ballSpinTimer;
    std::string shotMissTimer;
};

}  // namespace quellon
