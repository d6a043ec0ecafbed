/*
 * Presents the shared material and moreSlots_ as one list, in which slot k above 0 is entry k - 1,
 * so Slot(2) reads entry 1.
 */
#include "engine/render/mesh_renderer.h"

namespace eng {

std::shared_ptr<Material> MeshRenderer::Slot(int index) const {
    if (index == 0) return material;
    if (index < 1 || index >= SlotCount()) return nullptr;
    return moreSlots_[static_cast<std::size_t>(index - 1)];
}

std::vector<std::shared_ptr<Material>> MeshRenderer::Materials() const {
    std::vector<std::shared_ptr<Material>> slots{material};
    slots.insert(slots.end(), moreSlots_.begin(), moreSlots_.end());
    return slots;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> slots) {
    material = slots.empty() ? nullptr : slots.front();
    // An empty list has no first slot to skip, and begin() + 1 would pass its end.
    moreSlots_.assign(slots.begin() + (slots.empty() ? 0 : 1), slots.end());
}

}  // namespace eng
