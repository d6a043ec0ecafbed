#include "game/init/game_initializer.h"

#include "engine/time/time.h"
#include "game/init/game_system_args.h"

namespace quellon::Vantrel::Init {

namespace {

// A missing holder leaves its id empty-handed, so the system's creation reports it.
template <class Holder>
Commons::Init::ISystemParameters* SettingsOf(const std::shared_ptr<Holder>& holder) {
    return holder != nullptr ? &holder->settings : nullptr;
}

}  // namespace

void GameInitializer::RequestReview() {
    reviewRequestedForThisSession = true;
}

void GameInitializer::OnCreate() {
    CheckCommonParametersValidity();
    parametersValid_ = true;
}

void GameInitializer::OnEnable() {
    // A failed check is the one report: systems built on the faulty parameters would only fail again.
    // Systems live for the whole run: enabling again only resumes their per-frame work.
    if (!parametersValid_ || gameSystems != nullptr) {
        return;
    }
    gameSystems = std::make_unique<GameSystems>();
    const Commons::Init::SystemParameterMap systemArgs = SetupGameParameters();
    gameSystems->Initialize(systemArgs);
    reviewRequestedForThisSession = false;
}

void GameInitializer::OnFrame() {
    GameSystems::UpdateFrame(eng::Time::Delta());
}

void GameInitializer::AddGameSpecificParameters(Commons::Init::SystemParameterMap& gameSystemArgs) {
    using Commons::Init::AddSystemParameters;
    using ProjectInitializer::GameSystemArgs;
    AddSystemParameters(gameSystemArgs, GameSystemArgs::GameSpecificSystemParam,
                        simpleSystemParameters.get());
    AddSystemParameters(gameSystemArgs, GameSystemArgs::SupportSystemParam,
                        SettingsOf(supportSystemParameterHolder));
    AddSystemParameters(gameSystemArgs, GameSystemArgs::StoreSystemParam,
                        SettingsOf(storeSystemParameterHolder));
    AddSystemParameters(gameSystemArgs, GameSystemArgs::MissionSystemParam, missionSystemParameters.get());
    AddSystemParameters(gameSystemArgs, GameSystemArgs::SkinSystemParam,
                        SettingsOf(skinSystemParameterHolder));
}

}  // namespace quellon::Vantrel::Init
