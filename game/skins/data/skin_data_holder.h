#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/data/asset.h"
#include "game/skins/data/skin_data.h"
#include "game/skins/skin_types.h"

namespace quellon::Vantrel::Gameplay::Skins::Data {

// The whole catalogue: every skin of every kind, in catalogue order.
class SkinDataHolder final : public eng::Asset {
  public:
    const std::vector<std::shared_ptr<SkinData>>& Record() const { return record; }

    // The first entry whose name matches ignoring case: it, when it is a T; null when it is another
    // kind. No entry of that name throws ApplicationError naming the name and T.
    template <class T>
    std::shared_ptr<T> GetSkinData(std::string_view name) const {
        const std::shared_ptr<SkinData> found = FirstNamed(name);
        if (found == nullptr) {
            throw eng::ApplicationError("Unable to find /'" + std::string(name) + "/' of type " +
                                        T::kTypeName +
                                        " in the Skin Registry. Are you sure you spelled that right?");
        }
        return std::dynamic_pointer_cast<T>(found);
    }
    // The names of every skin of that kind, in catalogue order; none for another value.
    std::vector<std::string> GetSkinsOfType(SkinTypes type) const;

    std::vector<std::shared_ptr<SkinData>> record;

  private:
    std::shared_ptr<SkinData> FirstNamed(std::string_view name) const;
};

}  // namespace quellon::Vantrel::Gameplay::Skins::Data
