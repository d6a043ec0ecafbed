#pragma once

#include <memory>

#include "engine/data/asset.h"

namespace quellon {

// One catch a shooter may play; the catch is timed so the clip ends as the ball arrives.
struct CatchClipData {
    std::shared_ptr<eng::AnimationClip> clip;
    float blendTreeValue = 0.0f;  // written to the animator float "CatchBlend"
    float randomWeight = 1.0f;
    bool isPerfectPassCatch = false;
};

}  // namespace quellon
