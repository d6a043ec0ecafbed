/*
 * Fills a SimulatedAdLook with two panel sprites and with colours read from the game's UI
 * materials. Everything is loaded through eng::Assets, so a catalogue has to be bound before the
 * call.
 */
#include "app/ad_look_from_content.h"

#include <string_view>

#include "engine/data/asset.h"
#include "engine/data/catalogue.h"
#include "game/look/look_materials.h"

namespace vantrel::app {

namespace {

eng::Color Colour(std::string_view material) {
    return eng::Assets::Load<eng::Material>(material)->color;
}

}  // namespace

eng::platform::SimulatedAdLook AdLookFromContent() {
    using quellon::Vantrel::LookMaterials;
    const auto& palette = LookMaterials::kUiPalette;
    eng::platform::SimulatedAdLook look;
    look.card = eng::Assets::Load<eng::Sprite>(LookMaterials::kUiCardSprite);
    look.pill = eng::Assets::Load<eng::Sprite>(LookMaterials::kUiPillSprite);
    // The pop-ups' dimmed backdrop, but opaque: an ad hides the game.
    look.backdrop = Colour(palette[6]);
    // Has to follow the assignment above, which replaces the whole colour, alpha included.
    look.backdrop.a = 1.0f;
    look.cardColor = Colour(palette[0]);
    look.text = Colour(LookMaterials::kUiText);
    look.primary = Colour(palette[1]);
    look.secondary = Colour(palette[2]);
    return look;
}

}  // namespace vantrel::app
