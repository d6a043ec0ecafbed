/*
 * Changes a shooter's outfit: the body material and the objects hung on its hardpoints. SetToSkin
 * starts the ChangeSkin routine, which hands the old objects back, waits a frame, attaches the new
 * ones through ChangeTo and waits another frame before enabling the animator.
 * HandleChangerInitializationRequest must have run before an outfit with attachments is applied,
 * since it supplies the registry and the bone map.
 */
#include "game/skins/controllers/shooter_skin_changer.h"

#include <utility>

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "game/skins/skinned_mesh_bone_cache.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

void ShooterSkinChanger::SetToSkin(const Data::ShooterGenderSpecificData& data) {
    // Stopping the change under way keeps two routines from attaching objects at once. What the
    // stopped one had recorded in skinObjects_ is recycled by the new one.
    if (change_) StopRoutine(change_);
    change_ = StartRoutine(ChangeSkin(data));
}

// The data is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first co_await.
eng::Routine ShooterSkinChanger::ChangeSkin(Data::ShooterGenderSpecificData data) {
    isChangingSkin_ = true;
    CleanEverything();
    if (animator) animator->SetEnabled(false);
    co_await eng::NextFrame{};
    ChangeTo(data);
    co_await eng::NextFrame{};
    if (animator) animator->SetEnabled(true);
    isChangingSkin_ = false;
}

void ShooterSkinChanger::CleanEverything() {
    for (const eng::Ref<eng::Transform>& node : skinObjects_) {
        if (!node) continue;
        // Detached first, so that the object is no longer the shooter's child when the registry
        // takes it back.
        node->SetParent(nullptr, true);
        if (registry_ != nullptr) registry_->Recycle(*node);
    }
    skinObjects_.clear();
}

void ShooterSkinChanger::ReturnSkinObjects() {
    if (change_) StopRoutine(change_);
    change_ = {};
    // A stopped routine never reaches its own reset of this flag.
    isChangingSkin_ = false;
    CleanEverything();
}

void ShooterSkinChanger::ChangeTo(const Data::ShooterGenderSpecificData& data) {
    if (principalSkinnedMeshRenderer && data.principalMaterial != nullptr)
        principalSkinnedMeshRenderer->material = data.principalMaterial;
    // Outfit lists and hardpoints are matched by index. Fewer lists than hardpoints is fine and
    // leaves the rest bare; more would read past the end of hardpoints.
    if (data.attachmentHardpoints.size() > hardpoints.size()) {
        throw eng::ArgumentError("Shooter '" + GetObject().Name() + "' has " +
                                     std::to_string(hardpoints.size()) + " hardpoints, the outfit lists " +
                                     std::to_string(data.attachmentHardpoints.size()),
                                 "attachmentHardpoints");
    }
    // An outfit that lists no hardpoints changes only the material and needs no registry.
    if (registry_ == nullptr && !data.attachmentHardpoints.empty()) {
        throw eng::InvalidOperationError("Shooter '" + GetObject().Name() +
                                         "' has no registry to take its outfit from: it never registered");
    }
    for (std::size_t i = 0; i < data.attachmentHardpoints.size(); ++i) {
        const Data::SkinHardpointHolder& hardpoint = hardpoints[i];
        if (!hardpoint.root) {
            throw eng::ArgumentNullError("hardpoints/" + std::to_string(i) + "/root",
                                         "Shooter '" + GetObject().Name() + "': the hardpoint has no root");
        }
        for (const std::string& path : data.attachmentHardpoints[i].objectPrefabPaths) {
            const quellon::Skins::SkinResource resource = registry_->GetSkinResource(path);
            eng::SceneObject& object = resource.node->GetObject();
            // Objects of hardpoint 0 are skinned to the shooter's bones, so each must carry a
            // skinned renderer and a bone cache. Those of other hardpoints just follow their root.
            if (i == 0) BindToRig(resource.renderer, object, path);
            object.SetParent(&hardpoint.root->GetObject(), false);
            // Set after parenting, because local values are relative to the parent: the object
            // ends up exactly on the hardpoint's root.
            resource.node->SetLocalPosition(eng::kZero3);
            resource.node->SetLocalRotation(eng::kIdentity);
            resource.node->SetLocalScale(eng::Vec3(1.0f));
            // This record is what CleanEverything later walks to give the object back.
            skinObjects_.emplace_back(resource.node);
        }
    }
}

void ShooterSkinChanger::BindToRig(eng::Component* renderer, eng::SceneObject& object,
                                   const std::string& path) const {
    auto* skinned = dynamic_cast<eng::SkinnedMeshRenderer*>(renderer);
    const auto* cache = object.GetComponentInChildren<quellon::Skins::SkinnedMeshBoneCache>(true);
    if (skinned == nullptr || cache == nullptr) {
        throw eng::ArgumentError("The skinned object '" + path + "' for shooter '" + GetObject().Name() +
                                 "' needs a skinned mesh renderer and a bone cache");
    }
    skinned->rootBone =
        principalSkinnedMeshRenderer ? principalSkinnedMeshRenderer->rootBone : eng::Ref<eng::Transform>();
    // A skinned mesh refers to its bones by position, so the list is rebuilt in the order of the
    // cache's names, each resolved to this shooter's own bone. Skipping a missing name would shift
    // all later bones, hence the error below.
    skinned->bones.clear();
    for (const std::string& name : cache->boneNames) {
        const auto bone = boneMap_.find(name);
        if (bone == boneMap_.end()) {
            throw eng::KeyNotFoundError("The skinned object '" + path + "' needs the bone '" + name +
                                        "', which the rig of shooter '" + GetObject().Name() + "' lacks");
        }
        skinned->bones.push_back(bone->second);
    }
}

void ShooterSkinChanger::HandleChangerInitializationRequest(quellon::Skins::ISkinChangerRegistry& registry) {
    // The map and the registry pointer are set before registering, so both are ready should the
    // registry apply a skin during Register.
    BuildBoneMap();
    registry_ = &registry;
    registry.Register(this);
}

void ShooterSkinChanger::BuildBoneMap() {
    boneMap_.clear();
    if (!principalSkinnedMeshRenderer) return;
    for (const eng::Ref<eng::Transform>& bone : principalSkinnedMeshRenderer->bones) {
        if (!bone) continue;
        const std::string& name = bone->GetObject().Name();
        // emplace does not replace an existing entry, so a false result means a repeated name,
        // which a lookup by name could not tell apart.
        if (!boneMap_.emplace(name, bone).second) {
            throw eng::ArgumentError("An item with the same key has already been added. Key: " + name +
                                         " (two bones of shooter '" + GetObject().Name() +
                                         "' share the name)",
                                     "boneMap");
        }
    }
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
