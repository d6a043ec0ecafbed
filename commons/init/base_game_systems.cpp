#include "commons/init/base_game_systems.h"

#include "commons/init/common_system_args.h"

namespace quellon::Commons::Init {

// The creation order of every long-lived system starts here and goes on in GameSystems::Initialize.
void BaseGameSystems::Initialize(const SystemParameterMap& systemArgs) {
    levelSystem_ = Levels::LevelSystem::Create(
        FindSystemParameters(systemArgs, CommonSystemArgs::LevelSystemParameters));
    currencySystem_ = Shop::CurrencySystem::Create(
        FindSystemParameters(systemArgs, CommonSystemArgs::CurrencySystemParameters));
}

}  // namespace quellon::Commons::Init
