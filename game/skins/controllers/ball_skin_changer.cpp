/*
 * Swaps the ball renderer's material for the skin's, doing nothing when either the renderer or the
 * material is missing.
 */
#include "game/skins/controllers/ball_skin_changer.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

void BallSkinChanger::SetToSkin(const Data::BallSkinData& skin) {
    if (principalRenderer && skin.material != nullptr) principalRenderer->material = skin.material;
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
