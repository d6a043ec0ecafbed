#include "game/init/game_systems.h"

#include "game/gameplay/game_settings.h"
#include "game/init/game_system_args.h"
#include "game/services/support_systems.h"
#include "game/store/store_system.h"

namespace quellon::Vantrel::Init {

using Commons::Init::FindSystemParameters;
using ProjectInitializer::GameSystemArgs;

// Each system may rely on every system created before it; the store needs the skin system.
void GameSystems::Initialize(const Commons::Init::SystemParameterMap& systemArgs) {
    BaseGameSystems::Initialize(systemArgs);
    // Read at this point so a broken settings asset fails the start-up; the zone system and the currency
    // tracker take their records from it.
    const std::shared_ptr<const GameSettings> settings = GameSettings::Load();
    supportSystems_ = Support::SupportSystems::Create(
        FindSystemParameters(systemArgs, GameSystemArgs::SupportSystemParam), [] {});
    simpleSystem_ = ProjectInitializer::SimpleSystem::Create(
        FindSystemParameters(systemArgs, GameSystemArgs::GameSpecificSystemParam));
    starSystem_ = Gameplay::Inventory::StarSystem::Create();
    missionSystem_.Create(FindSystemParameters(systemArgs, GameSystemArgs::MissionSystemParam));
    zoneSystem_ = quellon::ZoneSystem::Create(settings->ZoneSettings());
    currencyTrackerSystem_.Initialize(settings->CurrencyTrackerSettings());
    skinSystem_ =
        Skins::SkinSystem::Create(FindSystemParameters(systemArgs, GameSystemArgs::SkinSystemParam));
    storeSystem_ = Store::StoreSystem::Create();
    storeSystem_->Initialize(FindSystemParameters(systemArgs, GameSystemArgs::StoreSystemParam));
    adsManagerSystem_ = ProjectInitializer::AdsManagerSystem::Create();
}

void GameSystems::UpdateFrame(float deltaTime) {
    if (Support::SupportSystems::IsInitialized && supportSystems_ != nullptr) {
        supportSystems_->UpdateFrame(deltaTime);
    }
    if (Store::StoreSystem::IsInitialized && storeSystem_ != nullptr) storeSystem_->UpdateFrame(deltaTime);
    if (Skins::SkinSystem::IsInitialized && skinSystem_ != nullptr && !skinSystem_->hasPassedStart) {
        skinSystem_->UpdateFrame(deltaTime);
    }
}

}  // namespace quellon::Vantrel::Init
