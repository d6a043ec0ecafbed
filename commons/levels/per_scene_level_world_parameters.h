#pragma once

#include <memory>

#include "commons/levels/level_world_parameters.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Levels {

// Designer settings of the one-scene-per-level world.
class PerSceneLevelWorldParameters : public eng::Asset, public ILevelWorldParameters {
  public:
    int tutorialScenesCount = 0;
    // The level scene list asset.
    std::shared_ptr<eng::Asset> scenes;
};

}  // namespace quellon::Commons::Levels
