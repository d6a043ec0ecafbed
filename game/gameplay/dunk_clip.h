#pragma once

#include <memory>

#include "engine/data/asset.h"

namespace quellon {

// One dunk a dunker may play.
struct DunkClip {
    std::shared_ptr<eng::AnimationClip> clip;
    float blendTreeValue = 0.0f;  // written to the animator float "DunkBlend"
    float randomWeight = 1.0f;
    bool isFailedDunkClip = false;
    bool isSuccessfulDunkClip = false;
    bool isAmazingDunkClip = false;
};

}  // namespace quellon
