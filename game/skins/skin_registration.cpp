/*
 * Describes the skin types to the engine's type registry, tying C++ members to the names they go
 * by in data. RegisterSkinTypes starts with the enumeration and records that outfits and models
 * are made of, goes on to the skin assets and the catalogue that lists them, and ends with the
 * material slots and the components. The strings are a contract with the data files: a member can
 * be renamed freely in C++, but its string must stay as the files have it.
 */
#include "game/skins/skin_registration.h"

#include "game/skins/controllers/ball_skin_changer.h"
#include "game/skins/controllers/changable_material_slot.h"
#include "game/skins/controllers/poolpart_skin_changer.h"
#include "game/skins/controllers/shooter_skin_changer.h"
#include "game/skins/data/skin_data_holder.h"
#include "game/skins/data/skin_hardpoint_holder.h"
#include "game/skins/skinned_mesh_bone_cache.h"

namespace quellon::Vantrel::Gameplay::Skins {

namespace {

// The fields every kind of skin has.
template <class T>
void SkinFields(eng::TypeBuilder<T> builder) {
    // The member pointers belong to SkinData, so T must derive from it. The builder is taken by
    // value, yet callers go on adding fields through their own, so a copy has to describe the same
    // type.
    builder.Field("name", &Data::SkinData::name)
        .NullableField("icon", &Data::SkinData::icon)
        .NullableField("material", &Data::SkinData::material);
}

}  // namespace

void RegisterSkinTypes(eng::TypeRegistry& types) {
    using namespace Data;
    using Controllers::ChangableMaterialSlot;
    using Controllers::PoolMaterialType;
    using ShooterType = ShooterGenderSpecificData::ShooterType;

    // Each name is paired with its value explicitly, so the order of this list decides nothing.
    types.Enum<ShooterType>("quellon.Vantrel.Gameplay.Skins.Data.ShooterGenderSpecificData.ShooterType",
                            {{"Shooter_Male", ShooterType::Shooter_Male},
                             {"Shooter_Female", ShooterType::Shooter_Female},
                             {"Dunker_Male", ShooterType::Dunker_Male},
                             {"Dunker_Female", ShooterType::Dunker_Female},
                             {"Dunker_Male_Alt", ShooterType::Dunker_Male_Alt},
                             {"Dunker_Female_Alt", ShooterType::Dunker_Female_Alt},
                             {"Shooter_Male_Alt", ShooterType::Shooter_Male_Alt},
                             {"Shooter_Female_Alt", ShooterType::Shooter_Female_Alt}});
    types.Record<SkinObjectHardpoint>("quellon.Vantrel.Gameplay.Skins.Data.SkinObjectHardpoint")
        .Field("objectPrefabPaths", &SkinObjectHardpoint::objectPrefabPaths);
    // An outfit may have a null material, which leaves the model's own in place.
    types.Record<ShooterGenderSpecificData>("quellon.Vantrel.Gameplay.Skins.Data.ShooterGenderSpecificData")
        .Field("attachmentHardpoints", &ShooterGenderSpecificData::attachmentHardpoints)
        .NullableField("principalMaterial", &ShooterGenderSpecificData::principalMaterial);
    // Outfits are matched to hardpoints by position in the model's list, not by this name.
    types.Record<SkinHardpointHolder>("quellon.Vantrel.Gameplay.Skins.Data.SkinHardpointHolder")
        .Field("name", &SkinHardpointHolder::name)
        .Field("root", &SkinHardpointHolder::root);

    // BallSkinData adds no fields of its own, so its builder need not be kept, unlike the next
    // two. GetSkinData prints the same kTypeName when it finds no skin.
    SkinFields(types.Asset<BallSkinData>(BallSkinData::kTypeName));
    auto shooter = types.Asset<ShooterSkinData>(ShooterSkinData::kTypeName);
    SkinFields(shooter);
    // OutfitField repeats these eight strings to build its error paths, so a change here must be
    // made there too.
    shooter.Field("male", &ShooterSkinData::male)
        .Field("female", &ShooterSkinData::female)
        .Field("dunkerMale", &ShooterSkinData::dunkerMale)
        .Field("dunkerFemale", &ShooterSkinData::dunkerFemale)
        .Field("maleAlt", &ShooterSkinData::maleAlt)
        .Field("femaleAlt", &ShooterSkinData::femaleAlt)
        .Field("dunkerMaleAlt", &ShooterSkinData::dunkerMaleAlt)
        .Field("dunkerFemaleAlt", &ShooterSkinData::dunkerFemaleAlt);
    auto pool = types.Asset<PoolSkinData>(PoolSkinData::kTypeName);
    SkinFields(pool);
    // Unlike the icon and material every skin has, these four are not registered as nullable.
    pool.Field("gridMaterial", &PoolSkinData::gridMaterial)
        .Field("tileMaterial", &PoolSkinData::tileMaterial)
        .Field("poolFloorMaterial", &PoolSkinData::poolFloorMaterial)
        .Field("waterMaterial", &PoolSkinData::waterMaterial);
    types.Asset<SkinDataHolder>("quellon.Vantrel.Gameplay.Skins.Data.SkinDataHolder")
        .Field("record", &SkinDataHolder::record);

    // These names differ from PoolSkinData's fields: "Tiles" here, "tileMaterial" there.
    types.Enum<PoolMaterialType>("quellon.Vantrel.Gameplay.Skins.Controllers.PoolMaterialType",
                                 {{"Floor", PoolMaterialType::Floor},
                                  {"Grid", PoolMaterialType::Grid},
                                  {"Tiles", PoolMaterialType::Tiles},
                                  {"Water", PoolMaterialType::Water}});
    // Despite its name, MaterialSlotType is a record of an index and a material type, not an
    // enumeration.
    types
        .Record<ChangableMaterialSlot::MaterialSlotType>(
            "quellon.Vantrel.Gameplay.Skins.Controllers.ChangableMaterialSlot.MaterialSlotType")
        .Field("materialIndex", &ChangableMaterialSlot::MaterialSlotType::materialIndex)
        .Field("materialType", &ChangableMaterialSlot::MaterialSlotType::materialType);
    types.Record<ChangableMaterialSlot>("quellon.Vantrel.Gameplay.Skins.Controllers.ChangableMaterialSlot")
        .Field("renderer", &ChangableMaterialSlot::renderer)
        .Field("materialSlots", &ChangableMaterialSlot::materialSlots);

    using namespace Controllers;
    types.Component<BallSkinChanger>("quellon.Vantrel.Gameplay.Skins.Controllers.BallSkinChanger")
        .Field("principalRenderer", &BallSkinChanger::principalRenderer);
    types.Component<PoolpartSkinChanger>("quellon.Vantrel.Gameplay.Skins.Controllers.PoolpartSkinChanger")
        .Field("slots", &PoolpartSkinChanger::slots);
    // Only the public members are registered; the bone map, attached objects and running change
    // are run-time state. shooterType selects which outfit of a skin the model gets, and the
    // length of hardpoints is what CheckOutfit holds that outfit to.
    types.Component<ShooterSkinChanger>("quellon.Vantrel.Gameplay.Skins.Controllers.ShooterSkinChanger")
        .Field("animator", &ShooterSkinChanger::animator)
        .Field("shooterType", &ShooterSkinChanger::shooterType)
        .Field("rigRoot", &ShooterSkinChanger::rigRoot)
        .Field("principalSkinnedMeshRenderer", &ShooterSkinChanger::principalSkinnedMeshRenderer)
        .Field("hardpoints", &ShooterSkinChanger::hardpoints);
    // CheckSkinnedObject reads templates as raw JSON and looks for this type name and "boneNames"
    // itself. If either string changed only here, it would report hardpoint 0 objects as lacking a
    // cache, or pass over their bone names.
    types.Component<quellon::Skins::SkinnedMeshBoneCache>("quellon.Skins.SkinnedMeshBoneCache")
        .Field("skinnedMeshRenderer", &quellon::Skins::SkinnedMeshBoneCache::skinnedMeshRenderer)
        .Field("boneNames", &quellon::Skins::SkinnedMeshBoneCache::boneNames);
}

}  // namespace quellon::Vantrel::Gameplay::Skins
