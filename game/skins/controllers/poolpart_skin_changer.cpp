/*
 * Builds a complete material list for each renderer of a pool part from a pool skin. Both entry
 * points share one index check: Validate returns the first fault as a value, while SetToSkin runs
 * the check again and throws, so slots changed since validation are still caught.
 */
#include "game/skins/controllers/poolpart_skin_changer.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

namespace {

// The reference points into skin and lives no longer than it. A value outside the enum gets the
// floor material, like Floor itself.
const std::shared_ptr<eng::Material>& MaterialOf(const Data::PoolSkinData& skin, PoolMaterialType type) {
    switch (type) {
        case PoolMaterialType::Grid:
            return skin.gridMaterial;
        case PoolMaterialType::Tiles:
            return skin.tileMaterial;
        case PoolMaterialType::Water:
            return skin.waterMaterial;
        case PoolMaterialType::Floor:
            break;
    }
    return skin.poolFloorMaterial;
}

// The first entry whose index lies outside its slot's list, as a field fault.
std::optional<eng::FieldFault> FirstIndexOutOfRange(const std::vector<ChangableMaterialSlot>& slots) {
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const auto& entries = slots[s].materialSlots;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const int index = entries[e].materialIndex;
            // The limit is the slot's own entry count, not the renderer's: two entries allow the
            // indices 0 and 1, and a 2 is a fault.
            if (index < 0 || index >= static_cast<int>(entries.size())) {
                return eng::FieldFault{
                    "/slots/" + std::to_string(s) + "/materialSlots/" + std::to_string(e) + "/materialIndex",
                    "expected 0 to " + std::to_string(static_cast<int>(entries.size()) - 1) +
                        " (below the slot's entry count), found " + std::to_string(index)};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<eng::FieldFault> PoolpartSkinChanger::Validate() const {
    return FirstIndexOutOfRange(slots);
}

void PoolpartSkinChanger::SetToSkin(const Data::PoolSkinData& skin) {
    // All slots are checked before any renderer is touched, so a bad index cannot leave the part
    // half changed.
    if (const auto fault = FirstIndexOutOfRange(slots)) {
        throw eng::ArgumentOutOfRangeError(
            "materialIndex", "Pool part '" + GetObject().Name() + "', " + fault->field + ": " + fault->what);
    }
    for (const ChangableMaterialSlot& slot : slots) {
        // Places start out null and are filled by index, whatever the order of the entries. If two
        // entries share an index, the later one wins and the place nobody names stays null.
        std::vector<std::shared_ptr<eng::Material>> materials(slot.materialSlots.size());
        for (const auto& entry : slot.materialSlots)
            materials[static_cast<std::size_t>(entry.materialIndex)] = MaterialOf(skin, entry.materialType);
        if (slot.renderer) slot.renderer->SetMaterials(std::move(materials));
    }
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
