/*
 * Loads each material into a static slot on first request; a load that throws leaves the slot
 * null, so the next call tries again.
 */
#include "game/gameplay/resource_loader.h"

#include "engine/data/catalogue.h"

namespace quellon {

const std::shared_ptr<eng::Material>& ResourceLoader::BeachBallMat() {
    if (beachBallMat == nullptr) beachBallMat = eng::Assets::Load<eng::Material>(kBeachBallMatName);
    return beachBallMat;
}

const std::shared_ptr<eng::Material>& ResourceLoader::BasketBallMat() {
    if (basketBallMat == nullptr) basketBallMat = eng::Assets::Load<eng::Material>(kBasketBallMatName);
    return basketBallMat;
}

}  // namespace quellon
