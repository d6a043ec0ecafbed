#include "engine/data/asset.h"

#include <algorithm>
#include <cmath>

namespace eng {

Asset::~Asset() = default;

std::optional<FieldFault> Asset::Validate() const {
    return std::nullopt;
}

std::int64_t AudioClip::FrameCount() const {
    if (!samples.empty()) return static_cast<std::int64_t>(samples.size()) / std::max(1, channels);
    if (!(length > 0.0f) || !std::isfinite(length)) return 0;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(length) * sampleRate));
}

std::optional<FieldFault> AnimationClip::Validate() const {
    if (!(length >= 0.0f) || !std::isfinite(length))
        return FieldFault{"/length", "expected a length of 0 or more"};
    return std::nullopt;
}

}  // namespace eng
