#include "commons/init/base_game_systems.h"

namespace quellon::Commons::Init {

// The creation order of every long-lived system starts here and goes on in GameSystems::Initialize.
void BaseGameSystems::Initialize(const SystemParameterMap& /*systemArgs*/) {
    // LevelSystem: LevelSystem::Create(parameters under CommonSystemArgs::LevelSystemParameters).
    // CurrencySystem: CurrencySystem::Create(parameters under CommonSystemArgs::CurrencySystemParameters).
}

}  // namespace quellon::Commons::Init
