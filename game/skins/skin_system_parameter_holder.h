#pragma once

#include "engine/data/asset.h"
#include "game/skins/skin_system.h"

namespace quellon::Skins {

// Settings asset that carries the skin system's start-up record.
class SkinSystemParameterHolder : public eng::Asset {
  public:
    SkinSystem::Settings settings;
};

}  // namespace quellon::Skins
