#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "game/skins/data/skin_object_hardpoint.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

// What one shooter model wears: the objects for each of its hardpoints, in the model's hardpoint order,
// and the material of its main skinned mesh.
struct ShooterGenderSpecificData {
    // A shooter model variant.
    enum class ShooterType {
        Shooter_Male = 0,
        Shooter_Female = 1,
        Dunker_Male = 2,
        Dunker_Female = 3,
        Dunker_Male_Alt = 4,
        Dunker_Female_Alt = 5,
        Shooter_Male_Alt = 6,
        Shooter_Female_Alt = 7,
    };

    std::vector<SkinObjectHardpoint> attachmentHardpoints;
    std::shared_ptr<eng::Material> principalMaterial;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
