#pragma once

#include <memory>
#include <string>

#include "engine/events/event.h"
#include "engine/events/subscription.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/shooter.h"

namespace eng {
class EventLog;
}

namespace quellon::ProjectInitializer::Gameplay::Player {
class SimplePlayerEntity;
}

namespace quellon {

class DunkController;
class GameSettings;
class Hoop;
class PlayerControls;
class ShotController;

// One per level scene: assembles the level while its scene is built (receivers, controls, shot,
// camera and dunk controllers, the ball in the first shooter's hands), gives the first possession once the
// level has started, and ends the level exactly once, as a win or a loss, through the player entity.
// Everything it made goes with its scene.
class LevelController : public eng::Component {
  public:
    // A score did not count because the level's mission was incomplete; the level fails next.
    static inline eng::Event<> OnLevelFailedFromMissionNotComplete;
    static void RegisterEvents(eng::EventLog& log);

    // Designer-set.
    eng::Ref<Shooter> initialShotReceiver;
    CameraController::LevelVirtualCameras levelVirtualCameras;

    // Set up at creation; tests and the bot read them.
    Ball* GetBall() const { return ball.Get(); }
    PlayerControls* GetPlayerControls() const { return playerControls.get(); }
    ShotController* GetShotController() const { return shotController.get(); }
    DunkController* GetDunkController() const { return dunkController.get(); }
    bool LevelEnded() const { return levelEnded; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

  private:
    void Initialize();
    void OnLevelStarted(int levelIndex);
    void SkipLevel();
    void OnShotScored(bool isLongRange);
    // Every other ending: a shot clock, a failed dunk, a block, a miss.
    void OnLevelLost();
    void EndLevel(bool success);
    void CleanUp();

    std::shared_ptr<const GameSettings> gameSettings;
    ProjectInitializer::Gameplay::Player::SimplePlayerEntity* player = nullptr;
    std::shared_ptr<PlayerControls> playerControls;
    std::shared_ptr<CameraController> cameraController;
    std::shared_ptr<ShotController> shotController;
    std::shared_ptr<DunkController> dunkController;
    eng::Ref<Ball> ball;
    bool levelEnded = false;
    std::string initialPossessionDelayTimer;
    eng::SubscriptionSet subscriptions;
};

}  // namespace quellon
