#include "game/gameplay/game_settings.h"

#include "engine/data/catalogue.h"

namespace quellon {

std::shared_ptr<const GameSettings> GameSettings::Load() {
    return eng::Assets::Load<GameSettings>(kResourceName);
}

}  // namespace quellon
