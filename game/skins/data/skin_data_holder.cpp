#include "game/skins/data/skin_data_holder.h"

#include <algorithm>

namespace quellon::Vantrel::Gameplay::Skins::Data {

namespace {

// Culture-invariant: ASCII letters only change case.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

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
        if (skin != nullptr && EqualIgnoringCase(skin->name, name)) return skin;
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
