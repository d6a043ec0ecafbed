#include "game/resources_loaded_by_name.h"

#include "commons/player/player_entity.h"
#include "engine/data/asset.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/resource_loader.h"

namespace quellon::Vantrel {

std::vector<eng::CodeLoadedResource> ResourcesLoadedByName() {
    return {
        eng::CodeLoadedResource::Of<GameSettings>(GameSettings::kResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(Commons::Player::PlayerEntity::DefaultResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(Ball::kResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(PlayerControls::kShotIndicatorResourceName),
        eng::CodeLoadedResource::Of<eng::Material>(ResourceLoader::kBeachBallMatName),
        eng::CodeLoadedResource::Of<eng::Material>(ResourceLoader::kBasketBallMatName),
    };
}

}  // namespace quellon::Vantrel
