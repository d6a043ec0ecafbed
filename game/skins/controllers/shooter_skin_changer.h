#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/object/object.h"
#include "engine/object/transform.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/routines/routine.h"
#include "game/skins/controllers/skin_changer_base.h"
#include "game/skins/data/shooter_gender_specific_data.h"
#include "game/skins/data/skin_hardpoint_holder.h"

namespace quellon::Vantrel::Gameplay::Skins::Controllers {

// Dresses a shooter model in an outfit: the principal mesh's material, and at each hardpoint the
// outfit's objects, taken from the registry's pool. Hardpoint 0's objects are skinned meshes bound to
// the model's own bones by name.
class ShooterSkinChanger final : public SkinChangerBase {
  public:
    using ShooterTypes = Data::ShooterGenderSpecificData::ShooterType;

    bool HasFrameHooks() const override { return false; }

    ShooterTypes ShooterType() const { return shooterType; }
    bool IsChangingSkin() const { return isChangingSkin_; }
    const std::vector<eng::Ref<eng::Transform>>& SkinObjects() const { return skinObjects_; }

    // Stops a change still running and starts a new one: the old objects go back at once with the
    // animator off, the new ones come a frame later, the animator is back on the frame after. A second
    // change within a frame so replaces the first before it attaches anything.
    void SetToSkin(const Data::ShooterGenderSpecificData& data);
    // Hands every attached object back to the registry.
    void CleanEverything();
    // Attaches the outfit's objects at once. An outfit may list fewer hardpoints than the model has
    // (the rest stay bare), never more. A null principal material keeps the model's own.
    void ChangeTo(const Data::ShooterGenderSpecificData& data);
    // Stops a running change and hands the attached objects back: the model is going away with its
    // level, and the objects with it unless the pool takes them first.
    void ReturnSkinObjects();

    eng::Ref<eng::Animator> animator;
    ShooterTypes shooterType = ShooterTypes::Shooter_Male;
    eng::Ref<eng::Transform> rigRoot;
    eng::Ref<eng::SkinnedMeshRenderer> principalSkinnedMeshRenderer;
    std::vector<Data::SkinHardpointHolder> hardpoints;

  protected:
    // Maps the principal mesh's bones by name (two of one name throw ArgumentError), then registers.
    void HandleChangerInitializationRequest(quellon::Skins::ISkinChangerRegistry& registry) override;

  private:
    eng::Routine ChangeSkin(Data::ShooterGenderSpecificData data);
    void BuildBoneMap();
    void BindToRig(eng::Component* renderer, eng::SceneObject& object, const std::string& path) const;

    quellon::Skins::ISkinChangerRegistry* registry_ = nullptr;
    std::unordered_map<std::string, eng::Ref<eng::Transform>> boneMap_;
    std::vector<eng::Ref<eng::Transform>> skinObjects_;
    bool isChangingSkin_ = false;
    eng::RoutineHandle change_;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Controllers
