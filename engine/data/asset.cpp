#include "engine/data/asset.h"

#include <cmath>

namespace eng {

Asset::~Asset() = default;

std::optional<FieldFault> Asset::Validate() const {
    return std::nullopt;
}

std::optional<FieldFault> AnimationClip::Validate() const {
    if (!(length >= 0.0f) || !std::isfinite(length))
        return FieldFault{"/length", "expected a length of 0 or more"};
    return std::nullopt;
}

}  // namespace eng
