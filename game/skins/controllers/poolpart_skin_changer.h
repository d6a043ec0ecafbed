#pragma once

#include <optional>
#include <vector>

#include "game/skins/controllers/changable_material_slot.h"
#include "game/skins/controllers/skin_changer_base.h"
#include "game/skins/data/skin_data.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

// Gives a pool part's renderers a pool skin's materials, slot by slot.
class PoolpartSkinChanger final : public SkinChangerBase {
  public:
    bool HasFrameHooks() const override { return false; }

    // Each slot's renderer gets a new list with one entry per material slot, each at its index; an
    // index outside the list throws ArgumentOutOfRangeError naming the object.
    void SetToSkin(const Data::PoolSkinData& skin);

    // A content file with an index outside its slot's list fails to load.
    std::optional<eng::FieldFault> Validate() const override;

    std::vector<ChangableMaterialSlot> slots;

  protected:
    void HandleChangerInitializationRequest(quellon::Skins::ISkinChangerRegistry& registry) override {
        registry.Register(this);
    }
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
