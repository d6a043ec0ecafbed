/*
 * Keeps an image's fill amount between 0 and 1: the setter clamps, and Validate checks the stored
 * value.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace eng::ui {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

std::optional<FieldFault> Image::Validate() const {
    // Not a number fails both comparisons, so it is reported as well.
    if (fillAmount_ >= 0.0f && fillAmount_ <= 1.0f) return std::nullopt;
    return FieldFault{"/fillAmount", "a fill amount lies between 0 and 1"};
}

}  // namespace eng::ui
