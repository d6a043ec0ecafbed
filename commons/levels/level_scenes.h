#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"

namespace quellon::Commons::Levels {

// The level scenes in play order: the tutorial ones first, then those that repeat.
class LevelScenes : public eng::Asset {
  public:
    std::vector<std::string> names;
    std::string levelNamePrefix = "Level_";
};

}  // namespace quellon::Commons::Levels
