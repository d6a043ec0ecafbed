/*
 * Blends between two floats, either in a straight line or through a curve function given as a
 * pointer. The curve functions share the Easing signature, so each can be passed to Extended.
 */
#include "commons/utility/lerp.h"

#include <cmath>

#include "commons/utility/debug_wrapper.h"
#include "engine/math/scalar.h"

namespace quellon::Commons::Utility::Math {

float Lerp::Classic(float start, float end, float percent) {
    return start + (end - start) * percent;
}

float Lerp::Extended(float start, float end, float percent, Easing easing) {
    if (easing == nullptr) {
        DebugWrapper::LogError("easing function cannot ve null");
        return start;
    }
    // An easing result beyond [0, 1] overshoots the ends, as nothing clamps it.
    return start + (end - start) * easing(percent);
}

float Lerp::SinOut(float percent) {
    return std::sin(percent * eng::kPi * 0.5f);
}

float Lerp::SinIn(float percent) {
    return 1.0f - std::cos(percent * eng::kPi * 0.5f);
}

float Lerp::QuadraticIn(float percent) {
    return percent * percent;
}

// A percent of 0.25 gives 0.0625 * 2.5 = 0.15625.
float Lerp::SmoothStep(float percent) {
    return percent * percent * (3.0f - 2.0f * percent);
}

float Lerp::SmootherStep(float percent) {
    return percent * percent * percent * (10.0f + percent * (6.0f * percent - 15.0f));
}

}  // namespace quellon::Commons::Utility::Math
