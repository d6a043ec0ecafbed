#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace quellon::Skins {

// On an attachable skinned object: the names of its renderer's bones, in bone order, recorded in
// advance so the object can be bound to any rig that has bones of those names.
class SkinnedMeshBoneCache final : public eng::Component {
  public:
    bool HasFrameHooks() const override { return false; }

    // Records the names of the renderer's bones as they are now.
    void CacheBoneNames();

    eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::vector<std::string> boneNames;
};

}  // namespace quellon::Skins
