#pragma once

#include <memory>
#include <string>

#include "commons/init/system_parameters.h"
#include "commons/levels/level_interface.h"
#include "commons/levels/level_type_registry.h"
#include "commons/levels/level_world_parameters.h"
#include "engine/events/subscription.h"

namespace quellon::Commons::Levels {

// Turns the stored level index into a level, and replaces each level by the next once its scene is gone.
// One per process, reached through BaseGameSystems::LevelSystem().
class LevelSystem {
  public:
    // The parameters must be LevelSystemParameters (otherwise an invalid-cast error).
    static std::unique_ptr<LevelSystem> Create(Init::ISystemParameters* parameters);

    // Throws ArgumentError for a level or world type name that is not registered. The world parameters
    // are not owned: like every system parameter object, they are an asset held for the whole run.
    void Initialize(float levelEndDelay, const std::string& levelTypeName,
                    const std::string& levelWorldTypeName, ILevelWorldParameters* worldParameters);

    // The zero-based index of the level to play (save key 10000; stored as 0 when absent or negative).
    int LevelIndex() const;

    // Throws ArgumentError when the level type is not an ILevel.
    void SetupLevel(bool startLevelAutomatically);
    void StartLevel();
    // Neither changes the stored index: a success has already advanced it.
    void RestartLevel(bool startLevelAutomatically);
    void StartNextLevel(bool startLevelAutomatically);
    // Removes the level; nothing follows.
    void ClearLevel();
    void ClearLevel(bool preserveLevelData, bool setupNewLevelImmediately);

  private:
    // Throws InvalidOperationError before the first SetupLevel.
    ILevel& CurrentLevel() const;
    void LevelResulted(int levelIndex, bool success);
    void LevelDestroyed(int levelIndex);

    float levelEndSignalDelay = 0.0f;
    const LevelType* levelType = nullptr;
    const LevelType* levelWorldType = nullptr;
    ILevelWorldParameters* worldParameters = nullptr;
    bool setupNewLevelAfterLevelDestruction = false;
    bool startLevelAutomaticallyAfterLevelSetup = false;
    std::shared_ptr<ILevel> level;
    eng::SubscriptionSet subscriptions_;
};

}  // namespace quellon::Commons::Levels
