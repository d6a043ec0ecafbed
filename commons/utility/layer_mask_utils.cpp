/*
 * Packs per-layer flags into an integer mask and edits the flags, all at once or by layer name.
 */
#include "commons/utility/layer_mask_utils.h"

#include <bit>

#include "commons/utility/quellon_utility.h"

namespace quellon::Commons::Utility::LayerMask {

std::int32_t LayerMaskUtils::LayerMaskPack::Value() const {
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < layerInteraction.size(); ++i) {
        // Entry i becomes bit i: with only entries 0 and 3 set, the mask is 1 + 8 = 9.
        if (layerInteraction[i]) mask |= 1u << i;
    }
    // Keeps the bit pattern, so a mask with bit 31 set comes out negative.
    return std::bit_cast<std::int32_t>(mask);
}

void LayerMaskUtils::LayerMaskPack::Invert() {
    for (bool& entry : layerInteraction) {
        entry = !entry;
    }
}

void LayerMaskUtils::LayerMaskPack::SetLayerMask(std::string_view layerName, bool value) {
    layerInteraction[static_cast<std::size_t>(QuellonUtility::LayerIndex(layerName))] = value;
}

}  // namespace quellon::Commons::Utility::LayerMask
