#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/component.h"
#include "engine/render/render_frame.h"

namespace eng {

// Draws its object's mesh, a simple shape spanning the unit box scaled by the object, with a material
// per slot; with a MeshFilter on the same object it draws the filter's mesh instead (sub-mesh k in slot
// k). Headless it only holds what game code sets and reads (skins); the desktop draws it.
class MeshRenderer final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    MeshShape shape = MeshShape::Box;
    // The shared material: slot 0 of the list.
    std::shared_ptr<Material> material;

    // Never less than 1: slot 0 is `material`.
    int SlotCount() const { return 1 + static_cast<int>(moreSlots_.size()); }
    // Null for an empty slot and outside 0 .. SlotCount() - 1.
    std::shared_ptr<Material> Slot(int index) const;
    std::vector<std::shared_ptr<Material>> Materials() const;
    // Empty slots are allowed; the first becomes the shared material (null for an empty list).
    void SetMaterials(std::vector<std::shared_ptr<Material>> slots);

  private:
    std::vector<std::shared_ptr<Material>> moreSlots_;  // slots 1 and on
};

}  // namespace eng
