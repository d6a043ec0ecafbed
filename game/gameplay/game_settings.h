#pragma once

#include <memory>
#include <optional>

#include "engine/data/asset.h"
#include "game/gameplay/aim_settings.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/dunk_controller_settings.h"
#include "game/gameplay/gameplay_types.h"
#include "game/gameplay/player_controls.h"
#include "game/progression/currency_tracker_system.h"
#include "game/progression/zone_system.h"

namespace quellon {

// The designers' tuning of play, one shared asset: start-up takes the zone and currency records, each
// level the rest. Nothing changes it at run time.
class GameSettings : public eng::Asset {
  public:
    static constexpr const char* kResourceName = "GameSettings";

    // The shipped asset through the bound catalogue; every call returns the same object.
    static std::shared_ptr<const GameSettings> Load();

    const PlayerControls::Settings& ControlSettings() const { return controlSettings; }
    const DunkController::Settings& DunkControllerSettings() const { return dunkControllerSettings; }
    const CameraController::Settings& CamControllerSettings() const { return camControllerSettings; }
    const ZoneSystem::Settings& ZoneSettings() const { return zoneSettings; }
    const CurrencyTrackerSystem::Settings& CurrencyTrackerSettings() const { return currencyTrackerSettings; }
    // Used unless the remote difficulty flag is on.
    const AimSettings& EasyAimSettings() const { return easyAimSettings; }
    const AimSettings& HardAimSettings() const { return hardAimSettings; }

    // The zone counts divide level indices: neither may be below 1.
    std::optional<eng::FieldFault> Validate() const override;

  private:
    friend void ::RegisterGameplayTypes(eng::TypeRegistry& types);

    PlayerControls::Settings controlSettings;
    DunkController::Settings dunkControllerSettings;
    CameraController::Settings camControllerSettings;
    ZoneSystem::Settings zoneSettings;
    CurrencyTrackerSystem::Settings currencyTrackerSettings;
    AimSettings easyAimSettings;
    AimSettings hardAimSettings;
};

}  // namespace quellon
