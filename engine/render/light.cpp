/*
 * Checks a light's numbers in order and reports only the first fault found; a fog range of zero
 * length is refused along with a reversed one.
 */
#include "engine/render/light.h"

namespace eng {

std::optional<FieldFault> Light::Validate() const {
    if (intensity < 0.0f) return FieldFault{"/intensity", "a light's intensity must not be negative"};
    if (ambient < 0.0f || ambient > 1.0f) return FieldFault{"/ambient", "ambient light lies between 0 and 1"};
    if (fogStart < 0.0f || fogEnd <= fogStart)
        return FieldFault{"/fogEnd", "the fog ends beyond where it starts, which is not behind the camera"};
    return std::nullopt;
}

}  // namespace eng
