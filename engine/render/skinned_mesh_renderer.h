#pragma once

#include <memory>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/render/render_frame.h"
#include "engine/render/skinned_piece.h"

namespace eng {

// A mesh that deforms with a skeleton: its pieces are bound to bones by their index in `bones`, and
// follow wherever those bones are posed. Skins rebind a mesh to another skeleton by replacing the bone
// list (same order, other nodes).
class SkinnedMeshRenderer final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // The shared material.
    std::shared_ptr<Material> material;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    std::vector<SkinnedPiece> parts;

    std::optional<FieldFault> Validate() const override;
};

}  // namespace eng
