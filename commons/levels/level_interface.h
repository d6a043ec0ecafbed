#pragma once

#include "commons/levels/level_world_parameters.h"

namespace quellon::Commons::Levels {

struct LevelType;

// The logic of one level, created fresh by LevelSystem for every level.
class ILevel {
  public:
    virtual ~ILevel() = default;

    // levelWorldType names the world to create; the world parameters belong to the caller.
    virtual void Create(int levelIndex, float levelEndSignalDelay, bool startLevelAfterSetup,
                        const LevelType& levelWorldType, ILevelWorldParameters* worldParameters) = 0;
    virtual void Clear(bool preserveCurrentLevelData) = 0;
    virtual void Start() = 0;

  protected:
    ILevel() = default;
    ILevel(const ILevel&) = default;
    ILevel& operator=(const ILevel&) = default;
};

}  // namespace quellon::Commons::Levels
