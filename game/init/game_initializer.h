#pragma once

#include <memory>

#include "commons/init/base_game_initializer.h"
#include "game/init/game_systems.h"
#include "game/init/simple_system_parameters.h"
#include "game/progression/mission_system_parameters.h"
#include "game/services/support_system_parameter_holder.h"
#include "game/skins/skin_system_parameter_holder.h"
#include "game/store/store_system_parameter_holder.h"

namespace quellon::Vantrel::Init {

// The start-up component of the Init scene: checks the parameter assets when created, creates every
// long-lived system when enabled (never after a failed check), and drives their per-frame work.
class GameInitializer : public Commons::Init::BaseGameInitializer {
  public:
    std::shared_ptr<ProjectInitializer::SimpleSystemParameters> simpleSystemParameters;
    std::shared_ptr<Support::SupportSystemParameterHolder> supportSystemParameterHolder;
    std::shared_ptr<Store::StoreSystemParameterHolder> storeSystemParameterHolder;
    std::shared_ptr<Skins::SkinSystemParameterHolder> skinSystemParameterHolder;
    std::shared_ptr<Gameplay::Missions::MissionSystemParameters> missionSystemParameters;

    std::unique_ptr<GameSystems> gameSystems;

    static inline bool reviewRequestedForThisSession = false;

    static void RequestReview();

    // Before every other start-up component, so the systems exist when they start.
    int ExecutionOrder() const override { return -100; }

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

  protected:
    void AddGameSpecificParameters(Commons::Init::SystemParameterMap& gameSystemArgs) override;

  private:
    bool parametersValid_ = false;
};

}  // namespace quellon::Vantrel::Init
