#pragma once

#include <memory>
#include <utility>

#include "game/init/game_systems.h"

namespace quellon::Vantrel::Init {

// Fills registry slots for tests without a start-up: the skin system of a test's own catalogue, the ad
// facade.
class GameSystemsTestAccess {
  public:
    static Skins::SkinSystem& InstallSkinSystem(Skins::SkinSystem::Settings settings) {
        GameSystems::skinSystem_ = std::make_unique<Skins::SkinSystem>(std::move(settings));
        return *GameSystems::skinSystem_;
    }
    // An ad facade of its own for tests that run without a start-up.
    static ProjectInitializer::AdsManagerSystem& InstallAdsManagerSystem() {
        GameSystems::adsManagerSystem_ = ProjectInitializer::AdsManagerSystem::Create();
        return *GameSystems::adsManagerSystem_;
    }
};

}  // namespace quellon::Vantrel::Init
