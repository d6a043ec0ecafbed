/*
 * Fetches the shared tuning asset by its fixed name and rejects zone counts that could not serve
 * as divisors.
 */
#include "game/gameplay/game_settings.h"

#include "engine/data/catalogue.h"

namespace quellon {

std::shared_ptr<const GameSettings> GameSettings::Load() {
    return eng::Assets::Load<GameSettings>(kResourceName);
}

std::optional<eng::FieldFault> GameSettings::Validate() const {
    if (zoneSettings.zoneLevelCount < 1)
        return eng::FieldFault{"/zoneSettings/zoneLevelCount", "a zone has at least 1 level"};
    // Reached only when the first count passes: with both at 0, just zoneLevelCount is reported.
    if (zoneSettings.levelIntervalSkyboxMatChange < 1)
        return eng::FieldFault{"/zoneSettings/levelIntervalSkyboxMatChange", "a sky lasts at least 1 level"};
    return std::nullopt;
}

}  // namespace quellon
