/*
 * Searches the catalogue from front to back, skipping null entries, either for a name or for every
 * skin whose dynamic type fits the kind asked for.
 */
#include "game/skins/data/skin_data_holder.h"

#include "engine/core/ascii_case.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

namespace {

bool IsOfType(const SkinData& skin, SkinTypes type) {
    switch (type) {
        case SkinTypes::BallSkin:
            return dynamic_cast<const BallSkinData*>(&skin) != nullptr;
        case SkinTypes::ShooterSkin:
            return dynamic_cast<const ShooterSkinData*>(&skin) != nullptr;
        case SkinTypes::PoolSkin:
            return dynamic_cast<const PoolSkinData*>(&skin) != nullptr;
    }
    return false;
}

}  // namespace

std::shared_ptr<SkinData> SkinDataHolder::FirstNamed(std::string_view name) const {
    for (const std::shared_ptr<SkinData>& skin : record) {
        // The first match wins: of two entries named "Gold" and "gold", only the earlier can be
        // reached by name, whatever its kind.
        if (skin != nullptr && eng::EqualsIgnoringAsciiCase(skin->name, name)) return skin;
    }
    return nullptr;
}

std::vector<std::string> SkinDataHolder::GetSkinsOfType(SkinTypes type) const {
    std::vector<std::string> names;
    for (const std::shared_ptr<SkinData>& skin : record) {
        if (skin != nullptr && IsOfType(*skin, type)) names.push_back(skin->name);
    }
    return names;
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
