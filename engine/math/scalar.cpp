#include "engine/math/scalar.h"

namespace eng {

float RoundHalfToEven(float f) {
    const float below = std::floor(f);
    const float fraction = f - below;
    if (fraction < 0.5f) {
        return below;
    }
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // A zero smooth time would divide by zero; this is already an instant snap at any frame rate.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;

    // Stop on the target instead of swinging past it; a spring already sitting on it stays put.
    const bool overshot =
        (current < target && output > target) || (current > target && output < target) || current == target;
    if (overshot) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

}  // namespace eng
