/*
 * Reads the current level from the game's level system and shifts it to a one-based number, so
 * index 0 gives 1.
 */
#include "game/services/level_number.h"

#include "commons/init/base_game_systems.h"
#include "engine/core/errors.h"

namespace quellon::Vantrel::Support {

int CurrentLevelNumber() {
    const Commons::Levels::LevelSystem* levels = Commons::Init::BaseGameSystems::LevelSystem();
    if (levels == nullptr) throw eng::InvalidOperationError("No level system to read the level number from");
    return levels->LevelIndex() + 1;
}

}  // namespace quellon::Vantrel::Support
