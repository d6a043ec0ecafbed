/*
 * Computes the easing curves as plain functions of t, with no state. t is not clamped here, so
 * keeping it within range is up to the caller.
 */
#include "engine/tweens/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace eng::tween {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            // The formula alone leaves 2^-10 at the start.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.5 *
            // 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    }
    return t;
}

}  // namespace eng::tween
