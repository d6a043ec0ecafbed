#pragma once

#include <memory>
#include <string>

#include "commons/init/system_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Levels {

// Designer settings of the level system: which level and world implementations to create by name.
class LevelSystemParameters : public eng::Asset, public Init::ISystemParameters {
  public:
    float levelEndSignalDelay = 0.0f;  // seconds between the player's result and the result events
    std::string levelTypeName = "quellon.Commons.Levels.Level";
    std::string levelWorldTypeName = "quellon.Commons.Levels.PerSceneLevelWorld";
    // Must implement ILevelWorldParameters; checked at start-up.
    std::shared_ptr<eng::Asset> levelWorldParameters;
};

}  // namespace quellon::Commons::Levels
