#pragma once

#include <vector>

#include "engine/object/object.h"
#include "engine/render/mesh_renderer.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

enum class PoolMaterialType { Floor = 0, Grid = 1, Tiles = 2, Water = 3 };

// Which of a pool part's renderer's material slots take which of a pool skin's materials.
struct ChangableMaterialSlot {
    struct MaterialSlotType {
        int materialIndex = 0;  // position in the renderer's material list
        PoolMaterialType materialType = PoolMaterialType::Floor;
    };

    eng::Ref<eng::MeshRenderer> renderer;
    std::vector<MaterialSlotType> materialSlots;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
