/*
 * Builds a new list on each call, pairing every name with the asset kind it is loaded as. The
 * names come from constants in the gameplay and look headers, so a changed value is picked up here
 * by itself, while a new constant needs an entry unless it joins one of the look lists.
 */
#include "game/resources_loaded_by_name.h"

#include "commons/player/player_entity.h"
#include "engine/data/asset.h"
#include "game/gameplay/ball.h"
#include "game/gameplay/game_settings.h"
#include "game/gameplay/player_controls.h"
#include "game/gameplay/resource_loader.h"
#include "game/look/look_materials.h"

namespace quellon::Vantrel {

std::vector<eng::CodeLoadedResource> ResourcesLoadedByName() {
    std::vector<eng::CodeLoadedResource> names = {
        eng::CodeLoadedResource::Of<GameSettings>(GameSettings::kResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(Commons::Player::PlayerEntity::DefaultResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(Ball::kResourceName),
        eng::CodeLoadedResource::Of<eng::Template>(PlayerControls::kShotIndicatorResourceName),
        eng::CodeLoadedResource::Of<eng::Material>(ResourceLoader::kBeachBallMatName),
        eng::CodeLoadedResource::Of<eng::Material>(ResourceLoader::kBasketBallMatName),
    };
    // These are string views, so each is copied into a std::string of its own before it is passed
    // on.
    for (const std::string_view name :
         {LookMaterials::kRim, LookMaterials::kBackboard, LookMaterials::kNet, LookMaterials::kPost,
          LookMaterials::kProp, LookMaterials::kHair, LookMaterials::kUiText, LookMaterials::kUiShadow,
          LookMaterials::kDefaultSky})
        names.push_back(eng::CodeLoadedResource::Of<eng::Material>(std::string(name)));
    // This list and the palette are walked whole, so a name added to either is covered without a
    // change here.
    for (const std::string_view name : LookMaterials::kSkins)
        names.push_back(eng::CodeLoadedResource::Of<eng::Material>(std::string(name)));
    for (const std::string_view name : LookMaterials::kUiPalette)
        names.push_back(eng::CodeLoadedResource::Of<eng::Material>(std::string(name)));
    // Sprites are kept out of the loops above because those register every name as a material.
    for (const std::string_view name : {LookMaterials::kUiCardSprite, LookMaterials::kUiPillSprite})
        names.push_back(eng::CodeLoadedResource::Of<eng::Sprite>(std::string(name)));
    return names;
}

}  // namespace quellon::Vantrel
