#pragma once

#include <memory>

#include "commons/levels/level_interface.h"
#include "commons/levels/level_world_interface.h"
#include "engine/events/subscription.h"

namespace quellon::Commons::Levels {

// The default level logic: places the player when the level scene is in, starts it, and reports the
// player's result after the level-end delay. Created fresh for every level, always by shared pointer.
class Level : public ILevel, public std::enable_shared_from_this<Level> {
  public:
    // Throws ArgumentError when levelWorldType is not an ILevelWorld.
    void Create(int levelIndex, float levelEndSignalDelay, bool startLevelAfterSetup,
                const LevelType& levelWorldType, ILevelWorldParameters* worldParameters) override;
    // A result still waiting for the level-end delay is dropped.
    void Clear(bool preserveCurrentLevelData) override;
    void Start() override;

  protected:
    // Answers every OnLevelCreated, whatever index it carries.
    virtual void LevelCreated(int levelIndex);
    virtual void PlayerCompletedLevel();
    virtual void PlayerFailedLevel();
    // Raises the result events after levelEndDelay seconds of real time.
    virtual void TriggerLevelResulted(bool success);

    int level = 0;
    float levelEndDelay = 0.0f;
    bool startLevelImmediately = false;
    std::shared_ptr<ILevelWorld> world;

  private:
    eng::SubscriptionSet subscriptions_;
    bool cleared_ = false;
};

}  // namespace quellon::Commons::Levels
