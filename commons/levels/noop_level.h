#pragma once

#include "commons/levels/level_interface.h"

namespace quellon::Commons::Levels {

// The level to name while a game has no level logic of its own: every call only complains.
class NoopLevel : public ILevel {
  public:
    static constexpr const char* LevelImplementationNotSetMessage =
        "A game-specific ILevel implementation has not been set on Init (scene) > Initializers > Utility > "
        "GameInitializer";

    void Create(int levelIndex, float levelEndSignalDelay, bool startLevelAfterSetup,
                const LevelType& levelWorldType, ILevelWorldParameters* worldParameters) override;
    void Clear(bool preserveCurrentLevelData) override;
    void Start() override;
};

}  // namespace quellon::Commons::Levels
