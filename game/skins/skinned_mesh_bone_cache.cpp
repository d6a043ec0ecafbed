/*
 * Records a skinned object's bone names for later binding.
 */
#include "game/skins/skinned_mesh_bone_cache.h"

#include "engine/object/scene_object.h"

namespace quellon::Skins {

void SkinnedMeshBoneCache::CacheBoneNames() {
    boneNames.clear();
    if (!skinnedMeshRenderer) return;
    // A missing bone still adds an empty name, keeping name and bone indices aligned.
    for (const eng::Ref<eng::Transform>& bone : skinnedMeshRenderer->bones)
        boneNames.push_back(bone ? bone->GetObject().Name() : std::string());
}

}  // namespace quellon::Skins
