#pragma once

#include <memory>
#include <utility>

#include "game/init/game_systems.h"

namespace quellon::Vantrel::Init {

// Fills the registry's skin slot with a system of a test's own catalogue, without a start-up.
class GameSystemsTestAccess {
  public:
    static Skins::SkinSystem& InstallSkinSystem(Skins::SkinSystem::Settings settings) {
        GameSystems::skinSystem_ = std::make_unique<Skins::SkinSystem>(std::move(settings));
        return *GameSystems::skinSystem_;
    }
};

}  // namespace quellon::Vantrel::Init
