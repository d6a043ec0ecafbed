#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/data/asset.h"
#include "game/skins/data/shooter_gender_specific_data.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

// One skin of the catalogue. `name` is its identity: unique across the catalogue, looked up ignoring
// case, stored in the save and sent to analytics (not the asset's own resource name).
class SkinData : public eng::Asset {
  public:
    const std::string& Name() const { return name; }
    const std::shared_ptr<eng::Sprite>& Icon() const { return icon; }
    // Only ball skins use it: the ball's material.
    const std::shared_ptr<eng::Material>& GetMaterial() const { return material; }

    std::string name;
    std::shared_ptr<eng::Sprite> icon;
    std::shared_ptr<eng::Material> material;
};

class BallSkinData final : public SkinData {
  public:
    static constexpr const char* kTypeName = "quellon.Vantrel.Gameplay.Skins.Data.BallSkinData";
};

// An outfit for each of the eight shooter models, in field order.
class ShooterSkinData final : public SkinData {
  public:
    static constexpr const char* kTypeName = "quellon.Vantrel.Gameplay.Skins.Data.ShooterSkinData";
    using ShooterType = ShooterGenderSpecificData::ShooterType;

    // Null for a value outside the enumeration. The enumeration lists the dunkers' alternates before
    // the shooters' alternates, unlike the fields.
    const ShooterGenderSpecificData* GetDataForShooterType(ShooterType type) const;

    ShooterGenderSpecificData male, female, dunkerMale, dunkerFemale, maleAlt, femaleAlt, dunkerMaleAlt,
        dunkerFemaleAlt;
};

// The pool parts' four materials.
class PoolSkinData final : public SkinData {
  public:
    static constexpr const char* kTypeName = "quellon.Vantrel.Gameplay.Skins.Data.PoolSkinData";

    std::shared_ptr<eng::Material> gridMaterial;
    std::shared_ptr<eng::Material> tileMaterial;
    std::shared_ptr<eng::Material> poolFloorMaterial;
    std::shared_ptr<eng::Material> waterMaterial;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
