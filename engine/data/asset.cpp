#include "engine/data/asset.h"

#include <cmath>

namespace eng {

Asset::~Asset() = default;

std::optional<AssetFault> Asset::Validate() const {
    return std::nullopt;
}

std::optional<AssetFault> AnimationClip::Validate() const {
    if (!(length >= 0.0f) || !std::isfinite(length))
        return AssetFault{"/length", "expected a length of 0 or more"};
    return std::nullopt;
}

}  // namespace eng
