/*
 * Checks the pieces in list order and reports the first fault, with the piece's index in its path:
 * /parts/2/bone is the third piece's bone.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <string>

namespace eng {

std::optional<FieldFault> SkinnedMeshRenderer::Validate() const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SkinnedPiece& part = parts[i];
        const std::string at = "/parts/" + std::to_string(i);
        // With no bones at all, even the default index 0 is refused.
        if (part.bone < 0 || static_cast<std::size_t>(part.bone) >= bones.size())
            return FieldFault{at + "/bone", "a piece's bone is an index into the renderer's bones (" +
                                                std::to_string(bones.size()) + " of them)"};
        if (part.radius < 0.0f) return FieldFault{at + "/radius", "a limb's radius must not be negative"};
    }
    return std::nullopt;
}

}  // namespace eng
