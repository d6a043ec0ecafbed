#pragma once

#include <memory>
#include <utility>

#include "game/init/game_systems.h"

namespace quellon::Vantrel::Init {

// Fills registry slots with systems of a test's own, without a start-up.
class GameSystemsTestAccess {
  public:
    // A store that has not fetched its record yet (so not ready).
    static Store::StoreSystem& InstallStoreSystem() {
        GameSystems::storeSystem_ = std::make_unique<Store::StoreSystem>();
        return *GameSystems::storeSystem_;
    }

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
