#include "commons/init/base_game_systems.h"

#include "commons/init/common_system_args.h"

namespace quellon::Commons::Init {

// The creation order of every long-lived system starts here and goes on in GameSystems::Initialize.
void BaseGameSystems::Initialize(const SystemParameterMap& systemArgs) {
    levelSystem_ = Levels::LevelSystem::Create(
        FindSystemParameters(systemArgs, CommonSystemArgs::LevelSystemParameters));
    // CurrencySystem: CurrencySystem::Create(parameters under CommonSystemArgs::CurrencySystemParameters).
}

}  // namespace quellon::Commons::Init
