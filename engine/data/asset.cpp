#include "engine/data/asset.h"

namespace eng {

Asset::~Asset() = default;

std::optional<AssetFault> Asset::Validate() const {
    return std::nullopt;
}

}  // namespace eng
