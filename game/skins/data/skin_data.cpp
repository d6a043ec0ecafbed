/*
 * Picks the outfit a skin holds for a shooter model type, as a pointer into the skin itself, so it
 * must not outlive the skin.
 */
#include "game/skins/data/skin_data.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

const ShooterGenderSpecificData* ShooterSkinData::GetDataForShooterType(ShooterType type) const {
    switch (type) {
        case ShooterType::Shooter_Male:
            return &male;
        case ShooterType::Shooter_Female:
            return &female;
        case ShooterType::Dunker_Male:
            return &dunkerMale;
        case ShooterType::Dunker_Female:
            return &dunkerFemale;
        case ShooterType::Dunker_Male_Alt:
            return &dunkerMaleAlt;
        case ShooterType::Dunker_Female_Alt:
            return &dunkerFemaleAlt;
        case ShooterType::Shooter_Male_Alt:
            return &maleAlt;
        case ShooterType::Shooter_Female_Alt:
            return &femaleAlt;
    }
    // Each enumerator returns above, so only a number cast to the type from outside the
    // enumeration gets here.
    return nullptr;
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
