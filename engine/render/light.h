#pragma once

#include "engine/math/color.h"
#include "engine/object/component.h"

namespace eng {

// A directional light shining along its object's forward axis, with the ambient share and the haze that
// come with it. The render environment reads it when asked to recompute the lighting.
class Light final : public Component {
  public:
    bool HasFrameHooks() const override { return false; }
    Color color = kWhite;
    float intensity = 1.0f;
    float ambient = 0.45f;  // 0 to 1
    // Distances from the camera between which the picture fades to the sky's horizon colour.
    float fogStart = 40.0f;
    float fogEnd = 140.0f;

    std::optional<FieldFault> Validate() const override;
};

}  // namespace eng
